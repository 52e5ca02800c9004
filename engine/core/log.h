#pragma once
// The engine's log: one plain line per message on standard error.
//
// Lines carry no level or timestamp on purpose: the game's tests compare
// exact lines, and a content author reads them as they are. Tests switch the
// echo off and capture the lines instead.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
  public:
    // Writes one message. A message containing newlines is still one entry in
    // the capture; on standard error it simply spans several lines.
    void Write(std::string_view line);

    void SetEcho(bool toStderr) { echo_ = toStderr; }
    bool Echo() const { return echo_; }

    // Turning capture off keeps what was captured so far.
    void SetCapture(bool capture) { capture_ = capture; }
    bool Capturing() const { return capture_; }
    const std::vector<std::string>& Captured() const { return captured_; }
    void ClearCaptured() { captured_.clear(); }

  private:
    bool echo_ = true;
    bool capture_ = false;
    std::vector<std::string> captured_;
};

}  // namespace engine
