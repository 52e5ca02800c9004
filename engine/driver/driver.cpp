/*
 * Drives the engine from code or from a list of script commands, one fixed headless step at a
 * time. Input methods convert layout points to window coordinates where needed, push events and
 * then call Step, so the engine runs a frame on that input before the method returns. Step is the
 * one place that advances the engine, and it also enforces the optional end time and end frame.
 * Once a quit is requested no more frames run, and the waiting loops stop.
 */
#include "engine/driver/driver.h"

#include <fstream>

#include "engine/engine.h"

namespace engine {

namespace {
platform::InputEvent Event(platform::InputEvent::Type type) {
    platform::InputEvent e;
    e.type = type;
    return e;
}
}  // namespace

void Driver::Step() {
    if (engine_.QuitRequested()) return;
    engine_.Frame(Engine::kHeadlessStep);
    const Time& t = engine_.GetTime();
    // Limits are tested after the frame, so the one that reaches the limit still runs in full. The
    // small tolerance absorbs rounding in the summed clock, which could otherwise cost an extra
    // frame. The unscaled clock is used because it moves even at time scale 0.
    if ((endTime_ && t.unscaledTime + 1e-7 >= *endTime_) ||
        (endFrame_ && t.frameCount >= *endFrame_))
        engine_.Quit();
}

void Driver::RunToEnd() {
    // With neither limit set nothing here would end the loop, so it returns without running a
    // frame.
    if (!endTime_ && !endFrame_) return;
    while (!engine_.QuitRequested()) Step();
}

void Driver::Frames(int count) {
    for (int i = 0; i < count && !engine_.QuitRequested(); ++i) Step();
}

void Driver::WaitSeconds(Seconds seconds) {
    // The target is fixed once from the current clock, so whole frames run until it is reached;
    // zero or negative seconds run none.
    Seconds until = engine_.GetTime().unscaledTime + seconds;
    while (engine_.GetTime().unscaledTime + 1e-7 < until && !engine_.QuitRequested()) Step();
}

void Driver::KeyDown(Key key) {
    platform::InputEvent e = Event(platform::InputEvent::Type::KeyDown);
    e.key = key;
    engine_.PushEvent(e);
    Step();
}

void Driver::KeyUp(Key key) {
    platform::InputEvent e = Event(platform::InputEvent::Type::KeyUp);
    e.key = key;
    engine_.PushEvent(e);
    Step();
}

// Takes two frames, so the key is seen held for one frame before its release arrives.
void Driver::PressKey(Key key) {
    KeyDown(key);
    KeyUp(key);
}

void Driver::Pointer(Vec2 layoutPoint, bool down, bool touch, MouseButton button) {
    using T = platform::InputEvent::Type;
    Vec2 window = engine_.GetViewport().LayoutToWindow(layoutPoint);
    T type = touch ? (down ? T::TouchDown : T::TouchUp) : (down ? T::PointerDown : T::PointerUp);
    platform::InputEvent e = Event(T::PointerMove);
    e.position = window;
    // A mouse press is preceded by a move to the same point, in the same frame, so the pointer is
    // already there when the button goes down. Touches and releases skip it.
    if (down && !touch) engine_.PushEvent(e);
    e.type = type;
    e.button = button;
    engine_.PushEvent(e);
    Step();
}

void Driver::Click(Vec2 layoutPoint, MouseButton button) {
    Pointer(layoutPoint, true, false, button);
    Pointer(layoutPoint, false, false, button);
}

void Driver::Tap(Vec2 layoutPoint) {
    Pointer(layoutPoint, true, true, MouseButton::Left);
    Pointer(layoutPoint, false, true, MouseButton::Left);
}

std::optional<Vec2> Driver::ClickPoint(std::string_view path) const {
    Object* o = engine_.GetScene().Find(path);
    if (!o) return std::nullopt;
    // The first component that offers a point wins. A missing object and an object without such a
    // component both give nullopt.
    for (auto& c : o->Components())
        if (auto p = c->ClickPoint()) return p;
    return std::nullopt;
}

bool Driver::Click(std::string_view path, MouseButton button) {
    // The path is resolved once, so press and release land on the same point even if the object
    // moves in the frame between them.
    auto p = ClickPoint(path);
    if (!p) return false;
    Click(*p, button);
    return true;
}

bool Driver::Tap(std::string_view path) {
    auto p = ClickPoint(path);
    if (!p) return false;
    Tap(*p);
    return true;
}

void Driver::Wheel(float steps) {
    platform::InputEvent e = Event(platform::InputEvent::Type::Wheel);
    e.wheel = steps;
    engine_.PushEvent(e);
    Step();
}

void Driver::Move(Vec2 layoutPoint) {
    platform::InputEvent e = Event(platform::InputEvent::Type::PointerMove);
    e.position = engine_.GetViewport().LayoutToWindow(layoutPoint);
    engine_.PushEvent(e);
    Step();
}

bool Driver::Dump(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << engine_.DumpScene().dump(2) << '\n';
    return static_cast<bool>(out);
}

bool Driver::Screenshot(const std::filesystem::path& file) {
    // Without a screenshot function set, this reports failure instead of calling an empty one.
    return screenshotter_ && screenshotter_(file);
}

bool Driver::Quitting() const {
    return engine_.QuitRequested();
}

std::optional<std::string> Driver::Run(const std::vector<ScriptCommand>& commands) {
    using K = ScriptCommand::Kind;
    for (const ScriptCommand& c : commands) {
        if (engine_.QuitRequested()) break;
        auto fail = [&](const std::string& why) {
            return "script line " + std::to_string(c.line) + ": " + why;
        };
        // Looked up for every command, but used only by the three key commands.
        auto key = KeyFromName(c.text);
        switch (c.kind) {
            case K::Wait:
                WaitSeconds(c.number);
                break;
            case K::Frames:
                Frames(static_cast<int>(c.number));
                break;
            case K::Key:
                PressKey(*key);
                break;
            case K::Down:
                KeyDown(*key);
                break;
            case K::Up:
                KeyUp(*key);
                break;
            case K::Click:
            case K::RightClick:
            case K::Tap: {
                MouseButton b = c.kind == K::RightClick ? MouseButton::Right : MouseButton::Left;
                // An explicit point takes precedence over the path. A path is looked up when its
                // command runs, so it can name an object that earlier commands brought about.
                std::optional<Vec2> p =
                    c.hasPoint ? std::optional<Vec2>(Vec2{c.x, c.y}) : ClickPoint(c.text);
                if (!p) return fail("nothing to click at '" + c.text + "'");
                if (c.kind == K::Tap)
                    Tap(*p);
                else
                    Click(*p, b);
                break;
            }
            case K::Wheel:
                Wheel(static_cast<float>(c.number));
                break;
            case K::Move:
                Move({c.x, c.y});
                break;
            // Dump and Screenshot run no frame of their own; they record the state left by the
            // previous command.
            case K::Dump:
                if (!Dump(c.text)) return fail("cannot write dump '" + c.text + "'");
                break;
            case K::Screenshot:
                if (!Screenshot(c.text)) return fail("cannot write screenshot '" + c.text + "'");
                break;
            case K::Quit:
                // The check at the top of the loop then skips the remaining commands.
                engine_.Quit();
                break;
        }
    }
    return std::nullopt;
}

}  // namespace engine
