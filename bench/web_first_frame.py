#!/usr/bin/python3
"""How long the browser version takes from loading its page to drawing its first frame, and where
the time goes: loads the page N times in headless Chromium (a fresh tab each time, the browser's
cache off, so every load downloads everything) and prints, for each mark on the page's timeline
(the files' arrival, lumo-main, lumo-storage-loaded, lumo-renderer-ready, lumo-scene-built,
lumo-first-frame), the median with its min and max in milliseconds since the page was asked for.

    bench/web_first_frame.py [--runs N] [SITE_FOLDER]     (default: build/web/site)

Build first (./play --web or ./test). Measures on the loopback address, so downloads are nearly
free: what is left is the browser's and the game's own work."""

import argparse
import json
import os
import statistics
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "browser"))
import devtools  # noqa: E402
import local_site  # noqa: E402

TIMELINE = (
    "(function () { var t = {};"
    "performance.getEntriesByType('resource').forEach(function (r) {"
    "  var n = r.name.split('/').pop(); if (/^lumo\\./.test(n)) t[n + ' loaded'] = r.responseEnd; });"
    "performance.getEntriesByType('mark').forEach(function (m) { t[m.name] = m.startTime; });"
    "return JSON.stringify(t); })()")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("site", nargs="?", default=os.path.join(ROOT, "build", "web", "site"))
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "lumo.wasm")):
        sys.exit("no browser build in %s: run ./play --web or ./test first" % args.site)
    server, url = local_site.serve(args.site)
    marks = {}
    browser = devtools.Browser()
    try:
        for _ in range(args.runs):
            page = browser.new_page()
            page.set_viewport(1280, 720)
            page.call("Network.enable")
            page.call("Network.setCacheDisabled", cacheDisabled=True)
            page.navigate(url)
            if not page.wait_for("typeof Module !== 'undefined' && Module.lumoStats "
                                 "&& Module.lumoStats.firstFrameMs", 30):
                sys.exit("no frame within 30 s")
            for name, at in json.loads(page.evaluate(TIMELINE)).items():
                marks.setdefault(name, []).append(at)
            page.close()
    finally:
        browser.close()
        server.shutdown()
    print("%-28s %8s %8s %8s" % ("mark (ms)", "median", "min", "max"))
    for name, times in sorted(marks.items(), key=lambda item: statistics.median(item[1])):
        print("%-28s %8.0f %8.0f %8.0f" % (name, statistics.median(times), min(times), max(times)))


if __name__ == "__main__":
    main()
