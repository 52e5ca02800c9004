// The preference reader, on a file as the game finds it on disk (damaged copies land beside it).

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "fuzz/fuzz_input.h"

namespace {

std::filesystem::path FuzzFile() {
    static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                              ("lumo-fuzz-prefs-" + std::to_string(::getpid())) /
                                              "preferences.json";
    std::filesystem::create_directories(file.parent_path());
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = FuzzFile();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Log log;
    log.SetEcho(false);
    engine::Preferences prefs(file, log);
    prefs.Load();
    (void)prefs.GetFloat("volume", 1);
    (void)prefs.GetString("unlocked");
    (void)prefs.GetString("unlocked_img");
    return 0;
}
