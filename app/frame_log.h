#pragma once
// For bench/report: a windowed run can keep a small file up to date with how long it has run
// and how many frames it has presented, so frames per second can be measured from outside.

#include <chrono>
#include <cstdint>
#include <filesystem>

namespace lumo::app {

class FrameLog {
  public:
    // Nothing is written when `file` is empty.
    explicit FrameLog(std::filesystem::path file);
    // Called once per loop turn; rewrites the file (whole, by renaming a fresh copy over it) at
    // most every tenth of a second: one line "SECONDS FRAMES".
    void Note(std::uint64_t framesPresented);

  private:
    void Write(double seconds, std::uint64_t frames);

    std::filesystem::path file_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastWrite_;
};

}  // namespace lumo::app
