// The preference reader, on a file as the game finds it on disk (damaged copies land beside it).
//
// Every run writes its input as the file and reads it back through the whole reader, so the
// file's folder lives in memory where the system has a memory-backed folder (/dev/shm), and is
// made once: on disk, with the folder made again every run, the target ran at a twelfth of the
// speed.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "fuzz/fuzz_input.h"

namespace {

std::filesystem::path FuzzFolderBase() {
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    if (std::filesystem::is_directory(memory, error) && ::access(memory.c_str(), W_OK) == 0)
        return memory;
    return std::filesystem::temp_directory_path();
}

const std::filesystem::path& FuzzFolder() {
    static const std::filesystem::path folder =
        FuzzFolderBase() / ("lumo-fuzz-prefs-" + std::to_string(::getpid()));
    return folder;
}

// Made once per process, and taken away again when the fuzzer ends; the reader's damaged copy
// lands beside the file.
const std::filesystem::path& FuzzFile() {
    static const std::filesystem::path file = [] {
        std::filesystem::create_directories(FuzzFolder());
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(FuzzFolder(), error);
        });
        return FuzzFolder() / "preferences.json";
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& file = FuzzFile();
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
