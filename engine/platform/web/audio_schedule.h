#pragma once
// Where the browser's next buffer of sound starts, kept on the clock that plays it (seconds), and
// how much is queued ahead of that clock. Buffers are laid end to end; once the clock has passed
// the end (a stalled frame, a hidden page), the next buffer starts a little ahead of the clock
// instead of in the past, so a late frame costs a short gap rather than a burst. Plain arithmetic:
// the desktop tests check it too.

namespace engine::platform {

class AudioSchedule {
  public:
    // restartLead: how far ahead of the clock a buffer starts after the queue ran dry.
    AudioSchedule(int sampleRate, double restartLead)
        : sampleRate_(sampleRate), restartLead_(restartLead) {}

    // Frames queued after `now` and not yet played.
    int QueuedFrames(double now) const;
    // Lays `frames` after what is queued; returns the time they start at.
    double Append(double now, int frames);
    // Forgets what was queued (the clock changed).
    void Clear() { end_ = 0; }

  private:
    int sampleRate_;
    double restartLead_;
    double end_ = 0;  // clock time at which the queued sound runs out
};

}  // namespace engine::platform
