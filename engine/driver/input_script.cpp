/*
 * Turns the text of an input script into a list of typed commands, or into one error that names
 * the offending line. Each line loses its '#' remark and is split into words; the first word picks
 * a branch that checks the number and form of the arguments before the command is stored. Nothing
 * is carried out here, and the first bad line discards the commands gathered before it, so a
 * caller gets either the whole script or none of it.
 */
#include "engine/driver/input_script.h"

#include <cmath>
#include <sstream>
#include <string_view>

#include "engine/core/number_text.h"
#include "engine/input/key.h"

namespace engine {

namespace {

// Splits at spaces and tabs, and at '\r' so that a script with CRLF line ends parses the same.
// There is no quoting: a file name with a space in it becomes two words and fails the argument
// count.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // After trailing blanks `start` equals the line's length, and this test keeps an empty
        // word from being added.
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

// A script runs a simulated day at most: longer waits, frame counts and wheel turns are typing
// mistakes, and a number that does not even fit (1e300, 3000000000 frames, inf, nan) would
// otherwise turn into a run that never ends or silently does nothing.
constexpr double kMaxWaitSeconds = 24 * 60 * 60;
constexpr double kMaxFrames = kMaxWaitSeconds * 60;
constexpr double kMaxWheelSteps = 1000;
constexpr double kMaxCoordinate = 100000;

// Infinity and NaN count as bad numbers. NaN compares false with both limits, so it would slip
// through the wait and wheel checks in OutOfRange.
std::optional<double> Number(const std::string& s) {
    const std::optional<double> v = ParseDouble(s);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

// Why `n` does not fit the command, or nothing when it does.
std::optional<std::string> OutOfRange(const std::string& verb, double n) {
    // The messages spell the limits out, so a changed constant needs its text changed too.
    if (verb == "wait" && (n < 0 || n > kMaxWaitSeconds)) return "wait takes 0 to 86400 seconds";
    if (verb == "frames" && (n < 0 || n > kMaxFrames || n != std::floor(n)))
        return "frames takes a whole number from 0 to 5184000";
    if (verb == "wheel" && std::fabs(n) > kMaxWheelSteps) return "wheel takes -1000 to 1000";
    return std::nullopt;
}

}  // namespace

ScriptParseResult ParseInputScript(const std::string& text) {
    ScriptParseResult result;
    std::istringstream in(text);
    std::string rawLine;
    int lineNo = 0;
    // Reads `lineNo` by reference, so the error names the line being parsed at the time of the
    // call.
    auto fail = [&](const std::string& why) {
        result.error = "line " + std::to_string(lineNo) + ": " + why;
        result.commands.clear();
        return result;
    };
    using K = ScriptCommand::Kind;
    while (std::getline(in, rawLine)) {
        ++lineNo;
        std::string_view line = rawLine;
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        std::vector<std::string> w = Words(line);
        // Blank and remark-only lines yield no command but were counted above, which keeps line
        // numbers true to the file.
        if (w.empty()) continue;
        ScriptCommand c;
        c.line = lineNo;
        const std::string& verb = w[0];
        std::size_t args = w.size() - 1;
        if (verb == "wait" || verb == "frames" || verb == "wheel") {
            if (args != 1) return fail(verb + " takes one number");
            auto n = Number(w[1]);
            if (!n) return fail("bad number '" + w[1] + "'");
            if (auto why = OutOfRange(verb, *n)) return fail(*why + ", not '" + w[1] + "'");
            c.kind = verb == "wait" ? K::Wait : verb == "frames" ? K::Frames : K::Wheel;
            c.number = *n;
        } else if (verb == "key" || verb == "down" || verb == "up") {
            if (args != 1) return fail(verb + " takes one key name");
            // The name is only checked here; the command keeps the text, so whoever runs it looks
            // the key up again.
            if (!KeyFromName(w[1])) return fail("unknown key '" + w[1] + "'");
            c.kind = verb == "key" ? K::Key : verb == "down" ? K::Down : K::Up;
            c.text = w[1];
        } else if (verb == "click" || verb == "rclick" || verb == "tap" || verb == "move") {
            c.kind = verb == "click"    ? K::Click
                     : verb == "rclick" ? K::RightClick
                     : verb == "tap"    ? K::Tap
                                        : K::Move;
            // Two words are always coordinates and a single word is always a path, so "click 640"
            // names an object. `hasPoint` tells the two forms apart later.
            if (args == 2) {
                auto x = Number(w[1]), y = Number(w[2]);
                // The bound is tested on the doubles, before the casts below, so a value such as
                // 1e300 never reaches a float.
                if (!x || !y || std::fabs(*x) > kMaxCoordinate || std::fabs(*y) > kMaxCoordinate)
                    return fail("bad coordinates");
                c.x = static_cast<float>(*x);
                c.y = static_cast<float>(*y);
                c.hasPoint = true;
            } else if (args == 1 && verb != "move") {
                c.text = w[1];
            } else {
                return fail(verb +
                            (verb == "move" ? " takes X Y" : " takes X Y or an object path"));
            }
        } else if (verb == "dump" || verb == "screenshot") {
            if (args != 1) return fail(verb + " takes one file name");
            c.kind = verb == "dump" ? K::Dump : K::Screenshot;
            c.text = w[1];
        } else if (verb == "quit") {
            if (args != 0) return fail("quit takes nothing");
            c.kind = K::Quit;
        } else {
            return fail("unknown command '" + verb + "'");
        }
        result.commands.push_back(std::move(c));
    }
    return result;
}

}  // namespace engine
