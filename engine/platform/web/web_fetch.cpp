/*
 * Parks each caller's callback in a map under a fresh id, hands that id to the page's script, and
 * runs the callback when the script answers with the same id.
 */
#include "engine/platform/web/web_fetch.h"

#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <utility>

// In lumo_fetch.js.
extern "C" {
void lumo_fetch_start(const char* file, int id);
}

namespace engine::platform::web {
namespace {

std::map<int, FetchDone>& Pending() {
    static std::map<int, FetchDone> pending;
    return pending;
}

void Finish(int id, bool ok, std::vector<std::uint8_t> bytes, const std::string& why) {
    const auto it = Pending().find(id);
    if (it == Pending().end()) return;
    FetchDone done = std::move(it->second);
    // Erased before the callback runs, so the callback may start another fetch, and a second
    // answer for the same id finds nothing and is ignored.
    Pending().erase(it);
    if (done) done(ok, std::move(bytes), why);
}

}  // namespace

void FetchFile(const std::string& file, FetchDone done) {
    static int nextId = 1;
    const int id = nextId++;
    // Stored before the page is asked, so even an immediate answer finds it.
    Pending().emplace(id, std::move(done));
    lumo_fetch_start(file.c_str(), id);
}

}  // namespace engine::platform::web

// Called from lumo_fetch.js.
extern "C" {

// `bytes` was allocated by the page for this call and is ours to free.
EMSCRIPTEN_KEEPALIVE void lumo_fetch_arrived(int id, std::uint8_t* bytes, int size) {
    std::vector<std::uint8_t> body(bytes, bytes + size);
    std::free(bytes);
    engine::platform::web::Finish(id, true, std::move(body), "");
}

EMSCRIPTEN_KEEPALIVE void lumo_fetch_failed(int id, const char* why) {
    engine::platform::web::Finish(id, false, {}, why ? why : "");
}
}
