/*
 * Publishes the elapsed seconds and the frame count through a side file, at a limited rate.
 */
#include "app/frame_log.h"

#include <fstream>
#include <system_error>

namespace lumo::app {

FrameLog::FrameLog(std::filesystem::path file) : file_(std::move(file)) {}

void FrameLog::Note(std::uint64_t framesPresented) {
    if (file_.empty()) return;
    const auto now = std::chrono::steady_clock::now();
    // With turns 30 ms apart, the fourth after a write is the next to write.
    if (now - lastWrite_ < std::chrono::milliseconds(100)) return;
    lastWrite_ = now;
    Write(std::chrono::duration<double>(now - start_).count(), framesPresented);
}

void FrameLog::Write(double seconds, std::uint64_t frames) {
    // A reader polling the file must never see it half written.
    std::filesystem::path fresh = file_;
    // The inner block closes the stream, and so flushes it, before the rename.
    fresh += ".new";
    {
        std::ofstream out(fresh, std::ios::trunc);
        if (!out) return;
        out << seconds << ' ' << frames << '\n';
    }
    std::error_code error;
    std::filesystem::rename(fresh, file_, error);
}

}  // namespace lumo::app
