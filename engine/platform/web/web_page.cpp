/*
 * Passes calls between the engine and the page's script, with plain C functions crossing in both
 * directions. Requests go straight through to the lumo_page functions, while callbacks are parked
 * in function-local statics until the browser's frame loop, a finished mount or a question from
 * the page runs them. Each kind of callback has one slot, so registering another replaces the one
 * before.
 */
#include "engine/platform/web/web_page.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <utility>

// In lumo_page.js.
extern "C" {
char* lumo_page_query_string();
int lumo_page_is_touch_device();
void lumo_page_fullscreen(int on);
void lumo_page_fail(const char* kind, const char* detail);
void lumo_page_show_upright_hint(int shown);
void lumo_page_frame_drawn();
void lumo_page_mark(const char* name);
void lumo_page_mount_lasting(const char* path);
void lumo_page_save_lasting();
void lumo_page_reload_when_saved();
}

namespace engine::platform::web {
namespace {

std::function<void(bool)>& LastingReady() {
    static std::function<void(bool)> ready;
    return ready;
}

std::function<void(double)>& FrameCallback() {
    static std::function<void(double)> frame;
    return frame;
}

std::function<std::string(std::string_view)>& QueryAnswerer() {
    static std::function<std::string(std::string_view)> answer;
    return answer;
}

double lastFrameMs = 0;

void Tick() {
    const double now = emscripten_get_now();
    // The first tick has no earlier one to measure from and reports 0. After that, ticks at 1000
    // ms and 1016 ms give 0.016. The step is not capped, so a ten-second pause arrives as 10.0.
    const double seconds = lastFrameMs > 0 ? (now - lastFrameMs) / 1000.0 : 0.0;
    lastFrameMs = now;
    if (FrameCallback()) FrameCallback()(seconds);
}

}  // namespace

std::string QueryString() {
    // The script's text is owned here and released with free, so it must come from malloc. Null
    // reads as an empty query.
    std::unique_ptr<char, decltype(&std::free)> text(lumo_page_query_string(), &std::free);
    return text ? std::string(text.get()) : std::string();
}

bool IsTouchDevice() {
    return lumo_page_is_touch_device() != 0;
}

void RequestPageFullscreen(bool on) {
    lumo_page_fullscreen(on ? 1 : 0);
}

void ShowFailure(Failure failure, const std::string& detail) {
    lumo_page_fail(failure == Failure::NoWebGl ? "no-webgl" : "broken", detail.c_str());
}

void ShowUprightHint(bool shown) {
    lumo_page_show_upright_hint(shown ? 1 : 0);
}

void ReportFrameDrawn() {
    lumo_page_frame_drawn();
}

void MarkTimeline(const char* name) {
    lumo_page_mark(name);
}

void MountLastingFolder(const std::string& path, std::function<void(bool loaded)> ready) {
    // Stored before the mount is asked for, so the answer finds it however soon it comes.
    LastingReady() = std::move(ready);
    lumo_page_mount_lasting(path.c_str());
}

void SaveLastingFolder() {
    lumo_page_save_lasting();
}

void ReloadPageWhenSaved() {
    lumo_page_reload_when_saved();
}

void RunFrameLoop(std::function<void(double seconds)> frame) {
    FrameCallback() = std::move(frame);
    lastFrameMs = 0;
    // 0: at the browser's own display rate; false: main goes on and returns.
    emscripten_set_main_loop(&Tick, 0, EM_FALSE);
}

void AnswerQueries(std::function<std::string(std::string_view question)> answer) {
    QueryAnswerer() = std::move(answer);
}

}  // namespace engine::platform::web

// Called from lumo_page.js.
extern "C" {

EMSCRIPTEN_KEEPALIVE void lumo_lasting_loaded(int loaded) {
    // Moved into a local first, so a callback that mounts again replaces the stored one and not
    // the one running.
    auto ready = std::move(engine::platform::web::LastingReady());
    if (ready) ready(loaded != 0);
}

// The answer stays valid until the next question.
EMSCRIPTEN_KEEPALIVE const char* lumo_query(const char* question) {
    static std::string answer;
    auto& answerer = engine::platform::web::QueryAnswerer();
    // A null question must not reach the answerer, as a string_view cannot be made from a null
    // pointer.
    answer = answerer && question != nullptr ? answerer(question) : std::string();
    return answer.c_str();
}
}
