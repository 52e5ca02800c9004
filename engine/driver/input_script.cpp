#include "engine/driver/input_script.h"

#include <charconv>
#include <sstream>
#include <string_view>

#include "engine/input/key.h"

namespace engine {

namespace {

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

std::optional<double> Number(const std::string& s) {
    double v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

ScriptParseResult ParseInputScript(const std::string& text) {
    ScriptParseResult result;
    std::istringstream in(text);
    std::string rawLine;
    int lineNo = 0;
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
        if (w.empty()) continue;
        ScriptCommand c;
        c.line = lineNo;
        const std::string& verb = w[0];
        std::size_t args = w.size() - 1;
        if (verb == "wait" || verb == "frames" || verb == "wheel") {
            if (args != 1) return fail(verb + " takes one number");
            auto n = Number(w[1]);
            if (!n || (verb != "wheel" && *n < 0)) return fail("bad number '" + w[1] + "'");
            c.kind = verb == "wait" ? K::Wait : verb == "frames" ? K::Frames : K::Wheel;
            c.number = *n;
        } else if (verb == "key" || verb == "down" || verb == "up") {
            if (args != 1) return fail(verb + " takes one key name");
            if (!KeyFromName(w[1])) return fail("unknown key '" + w[1] + "'");
            c.kind = verb == "key" ? K::Key : verb == "down" ? K::Down : K::Up;
            c.text = w[1];
        } else if (verb == "click" || verb == "rclick" || verb == "tap" || verb == "move") {
            c.kind = verb == "click"    ? K::Click
                     : verb == "rclick" ? K::RightClick
                     : verb == "tap"    ? K::Tap
                                        : K::Move;
            if (args == 2) {
                auto x = Number(w[1]), y = Number(w[2]);
                if (!x || !y) return fail("bad coordinates");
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
