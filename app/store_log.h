#pragma once
// One log line for every preference store that reached the disk, so a log tells which store was
// the last to complete, and a file found afterwards can be told from an older one by its checksum.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace lumo::app {

// 64-bit FNV-1a of `bytes` as 16 lower-case hex digits.
std::string ContentChecksum(std::string_view bytes);

// After every completed store, "preferences stored: FILE (N bytes, checksum HEX)", the checksum of
// what the file holds once renamed into place, read back from the disk.
void LogCompletedStores(engine::Engine& engine);

}  // namespace lumo::app
