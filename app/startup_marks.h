#pragma once
// For seeing where a windowed start goes: the moments of the start on the monotonic clock, in
// milliseconds since the game's code first ran (its static objects, before main; the dynamic
// loader's work comes before that), each with the processor time the main thread had used by
// then, written as "MS CPU-MS MOMENT" lines to a file once the menu has stood still for a
// second (or at exit, whatever was reached by then).

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lumo::app {

class StartupMarks {
  public:
    // Nothing is recorded or written when `file` is empty.
    explicit StartupMarks(std::filesystem::path file);
    ~StartupMarks();
    StartupMarks(const StartupMarks&) = delete;
    StartupMarks& operator=(const StartupMarks&) = delete;

    // Until the file is written (nothing else is worth asking for after that).
    bool Recording() const { return !file_.empty() && !written_; }
    // Records `moment` now; a moment already recorded keeps its first time.
    void Mark(std::string_view moment);
    // Called after every frame of the window's loop: `drew` says a frame reached the window,
    // `settled` that the start is over (the loading done and the menu taking clicks). The last
    // frame drawn before a second without any is the "still" moment, and the file is written then.
    void AfterFrame(bool drew, bool settled);

  private:
    using Clock = std::chrono::steady_clock;
    void Write();

    struct Moment {
        std::string name;
        double ms = 0;
        double cpuMs = 0;
    };

    std::filesystem::path file_;
    std::vector<Moment> marks_;
    Clock::time_point lastDrawn_{};
    double lastDrawnCpu_ = 0;
    bool written_ = false;
};

}  // namespace lumo::app
