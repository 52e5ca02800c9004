#pragma once
// Input scripts: one driver command per line, for tests and for looking at screens without a
// display. See the README for the commands.

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ScriptCommand {
    enum class Kind {
        Wait,        // wait SECONDS  (simulated)
        Frames,      // frames N
        Key,         // key NAME      (down one frame, up the next)
        Down,        // down NAME
        Up,          // up NAME
        Click,       // click X Y | click PATH
        RightClick,  // rclick X Y | rclick PATH
        Tap,         // tap X Y | tap PATH
        Wheel,       // wheel N
        Move,        // move X Y
        Dump,        // dump FILE
        Screenshot,  // screenshot FILE
        Quit,        // quit
    };
    Kind kind = Kind::Frames;
    int line = 0;
    double number = 0;
    float x = 0, y = 0;
    bool hasPoint = false;
    std::string text;  // key name, object path or file name
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::optional<std::string> error;  // "line N: ..." when the script is not valid
};

ScriptParseResult ParseInputScript(const std::string& text);

}  // namespace engine
