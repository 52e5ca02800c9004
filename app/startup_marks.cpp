#include "app/startup_marks.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace lumo::app {

namespace {

using Clock = std::chrono::steady_clock;

// Taken while the executable's static objects are made, before main and after the dynamic
// loader has done its work: the zero of every mark.
const Clock::time_point kCodeStart = Clock::now();

double MillisecondsSince(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The calling thread's processor time: on a shared machine the wall clock also counts the time
// other people's work held the processor, this does not.
double ThreadCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

}  // namespace

StartupMarks::StartupMarks(std::filesystem::path file) : file_(std::move(file)) {}

StartupMarks::~StartupMarks() {
    Write();
}

void StartupMarks::Mark(std::string_view moment) {
    if (file_.empty()) return;
    const bool known = std::any_of(marks_.begin(), marks_.end(),
                                   [&](const Moment& mark) { return mark.name == moment; });
    if (!known)
        marks_.push_back({std::string(moment), MillisecondsSince(kCodeStart, Clock::now()),
                          ThreadCpuMilliseconds()});
}

void StartupMarks::AfterFrame(bool drew, bool settled) {
    if (file_.empty() || written_) return;
    const Clock::time_point now = Clock::now();
    if (drew) {
        lastDrawn_ = now;
        lastDrawnCpu_ = ThreadCpuMilliseconds();
        Mark("first frame");
    }
    if (!settled || now - lastDrawn_ < std::chrono::seconds(1)) return;
    marks_.push_back(
        {"still (the last frame drawn)", MillisecondsSince(kCodeStart, lastDrawn_), lastDrawnCpu_});
    Write();
}

void StartupMarks::Write() {
    if (file_.empty() || written_) return;
    written_ = true;
    std::ofstream out(file_, std::ios::trunc);
    out << "#     ms  cpu ms  moment\n";
    for (const Moment& mark : marks_) {
        char numbers[40];
        std::snprintf(numbers, sizeof numbers, "%8.1f %7.1f  ", mark.ms, mark.cpuMs);
        out << numbers << mark.name << '\n';
    }
}

}  // namespace lumo::app
