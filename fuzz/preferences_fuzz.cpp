// The preference reader, on a file as the game finds it on disk (damaged copies land beside it).
//
// Every run writes its input as the file and reads it back through the whole reader, so the
// file's folder lives in memory where the system has a memory-backed folder (/dev/shm), and is
// made once: on disk, with the folder made again every run, the target ran at a twelfth of the
// speed.

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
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

constexpr std::string_view kFolderPrefix = "lumo-fuzz-prefs-";

const std::filesystem::path& FuzzFolder() {
    static const std::filesystem::path folder =
        FuzzFolderBase() / (std::string(kFolderPrefix) + std::to_string(::getpid()));
    return folder;
}

// The process a folder of this target was made by, or 0 when the name is not one of ours.
pid_t MakerOf(const std::string& name) {
    if (!name.starts_with(kFolderPrefix)) return 0;
    const std::string digits = name.substr(kFolderPrefix.size());
    if (digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return 0;
    return static_cast<pid_t>(std::stol(digits));
}

// libFuzzer ends a run it stops early (Ctrl-C, a termination signal, a crash, a time-out, too
// much memory) with _Exit, which skips the exit hook below: the folders such runs left are
// taken away by the next run. A folder whose process still runs, or is another user's, stays.
void RemoveFoldersOfEndedRuns() {
    std::error_code error;
    std::filesystem::directory_iterator entries(FuzzFolderBase(), error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const pid_t maker = MakerOf(entries->path().filename().string());
        if (maker <= 0 || maker == ::getpid()) continue;
        if (::kill(maker, 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        std::filesystem::remove_all(entries->path(), ignored);
    }
}

// Made once per process, and taken away again when the fuzzer ends; the reader's damaged copy
// lands beside the file.
const std::filesystem::path& FuzzFile() {
    static const std::filesystem::path file = [] {
        RemoveFoldersOfEndedRuns();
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
