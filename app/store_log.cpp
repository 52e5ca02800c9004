/*
 * Hooks a callback onto the engine's preferences that reads each saved file back and logs its size
 * and checksum.
 */
#include "app/store_log.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/prefs/preferences.h"

namespace lumo::app {

std::string ContentChecksum(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        // Without the cast, a byte such as 0xE9 could be sign-extended and change the upper bits
        // of the hash too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

void LogCompletedStores(engine::Engine& engine) {
    engine::Preferences& prefs = engine.Prefs();
    engine::Log& log = engine.GetLog();
    prefs.OnSaved([&prefs, &log] {
        std::ifstream in(prefs.File(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        // The iterators read the buffer directly and leave the stream's state alone, so this tests
        // whether the file opened.
        const std::string what =
            in ? std::to_string(text.size()) + " bytes, checksum " + ContentChecksum(text)
               : std::string("not readable back");
        log.Write("preferences stored: " + prefs.File().string() + " (" + what + ")");
    });
}

}  // namespace lumo::app
