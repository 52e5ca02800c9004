#pragma once
// Files the page asks its own site for while the game runs (the music, after the first frame),
// with the browser's fetch: the frame loop goes on while they come, and each answer runs on the
// main thread between frames. The page's half is lumo_fetch.js.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::platform::web {

// Asks for `file` (relative to the page). `done` runs once: with the bytes and ok, or with an
// empty body, false and why (the HTTP status or the browser's words).
using FetchDone =
    std::function<void(bool ok, std::vector<std::uint8_t> bytes, const std::string& why)>;
void FetchFile(const std::string& file, FetchDone done);

}  // namespace engine::platform::web
