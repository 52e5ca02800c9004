#!/usr/bin/python3
"""The CPU the browser version spends while dialogue lines type: plays the story's first dialogue
in headless Chromium with auto-advance on (A), so one line types after the other with no input,
and measures the CPU time of every browser process (/proc, user and system) against the frames
the game drew in the same span. Prints, over N spans, the median with its min and max of: CPU
milliseconds per drawn frame (all processes, then the page's renderer and the GPU process, where
SwiftShader draws on the CPU), drawn frames per second and the share of one core.

    bench/web_typing_cpu.py [--runs N] [--seconds S] [--phone] [SITE_FOLDER]

--phone plays on a 844x390 landscape phone at 3x (a 2532x1170 drawing buffer). Build first
(./play --web or ./test). CPU figures depend on the machine's load: say what it was."""

import argparse
import os
import re
import statistics
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "browser"))
import devtools  # noqa: E402
import local_site  # noqa: E402

START = "MenuUI/root/menus/m_btnStart"
TICKS = os.sysconf("SC_CLK_TCK")


def descendants(root):
    """Process ids under `root` (itself included), from /proc."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(entry))
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(children.get(pid, []))
    return found


def kind_of(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            command = f.read().decode(errors="replace")
    except OSError:
        return None
    # Chromium's child processes rewrite their command line as one line with spaces.
    found = re.search(r"--type=(\S+)", command.replace("\0", " "))
    return found.group(1) if found else "browser"


def cpu_seconds(root):
    """CPU seconds used so far by each process kind under `root`."""
    used = {}
    for pid in descendants(root):
        try:
            with open("/proc/%d/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        kind = kind_of(pid)
        if kind is None:
            continue
        used[kind] = used.get(kind, 0.0) + (int(fields[11]) + int(fields[12])) / TICKS
    return used


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=8)
    parser.add_argument("--phone", action="store_true")
    parser.add_argument("site", nargs="?", default=os.path.join(ROOT, "build", "web", "site"))
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "lumo.wasm")):
        sys.exit("no browser build in %s: run ./play --web or ./test first" % args.site)
    server, url = local_site.serve(args.site)
    figures = {"CPU per drawn frame, all (ms)": [], "  of which the renderer (ms)": [],
               "  of which the GPU process (ms)": [], "drawn frames per second": [],
               "share of one core (%)": []}
    browser = devtools.Browser()
    try:
        for _ in range(args.runs):
            page = browser.new_page()
            if args.phone:
                page.set_viewport(844, 390, scale=3, mobile=True, touch=False)
            else:
                page.set_viewport(1280, 720)
            page.navigate(url)
            if not page.wait_for("typeof Module !== 'undefined' && Module.lumoStats "
                                 "&& Module.lumoStats.firstFrameMs", 30):
                sys.exit("no frame within 30 s")
            # The menu is up once the loading overlay has gone and its last tweens are over.
            if not page.wait_for("Module.lumoQuery('dump').objects.some(function (o) {"
                                 " return o.path === 'LoadingCanvas' && !o.activeInHierarchy; })",
                                 30):
                sys.exit("the loading overlay never went away")
            time.sleep(1.5)
            where = page.evaluate('Module.lumoQuery("point %s")' % START)
            page.click(where["x"], where["y"])
            if not page.wait_for("Module.lumoQuery('dump').stores.history.length > 0", 10):
                sys.exit("the story did not start")
            page.key("KeyA", "a", 65)
            time.sleep(0.5)
            frames0 = page.evaluate("Module.lumoStats.frames")
            cpu0, wall0 = cpu_seconds(browser.process.pid), time.monotonic()
            time.sleep(args.seconds)
            frames1 = page.evaluate("Module.lumoStats.frames")
            cpu1, wall1 = cpu_seconds(browser.process.pid), time.monotonic()
            page.close()
            frames = max(frames1 - frames0, 1)
            spent = {k: cpu1.get(k, 0) - cpu0.get(k, 0) for k in cpu1}
            total = sum(spent.values())
            figures["CPU per drawn frame, all (ms)"].append(1000 * total / frames)
            figures["  of which the renderer (ms)"].append(1000 * spent.get("renderer", 0) / frames)
            figures["  of which the GPU process (ms)"].append(
                1000 * spent.get("gpu-process", 0) / frames)
            figures["drawn frames per second"].append((frames1 - frames0) / (wall1 - wall0))
            figures["share of one core (%)"].append(100 * total / (wall1 - wall0))
    finally:
        browser.close()
        server.shutdown()
    print("%-34s %8s %8s %8s" % ("lines typing, %s" % ("phone 3x" if args.phone else "1280x720"),
                                 "median", "min", "max"))
    for name, values in figures.items():
        print("%-34s %8.2f %8.2f %8.2f" % (name, statistics.median(values), min(values),
                                           max(values)))


if __name__ == "__main__":
    main()
