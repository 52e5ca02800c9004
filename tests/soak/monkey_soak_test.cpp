// A monkey plays every mode on the bundled content: seeded random clicks, right clicks, taps,
// wheel turns and keys, one simulated minute per mode by default (LUMO_SOAK_MINUTES sets more; a
// local run takes 10). Nothing may crash or trip the sanitizers, and outside the sanitized build
// peak heap memory must stay flat: the peak of the last tenth of the run within 2 MB of the peak
// of the first half. The first half is the baseline because reaching a screen for the first time
// (the monkey finds the menu's start button about a minute in) rightly costs memory once; a leak
// shows as a last tenth above everything before it.
// A press on "quit" ends that game; the monkey starts it again, as a player would.

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/input/key.h"
#include "tests/support/game_run.h"

namespace {

using lumo::GameState;

double SoakMinutes() {
    if (const char* minutes = std::getenv("LUMO_SOAK_MINUTES")) return std::atof(minutes);
    return 1;
}

// Bytes the game holds on the heap now, in kilobytes. Live allocations rather than resident
// pages: the resident figure moves with transparent huge pages, the page cache and which code a run
// reaches first, none of which says anything about a leak, while this one repeats exactly.
long HeapKilobytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

constexpr std::array kKeys = {engine::Key::Space,   engine::Key::Enter,  engine::Key::Escape,
                              engine::Key::Left,    engine::Key::Right,  engine::Key::Up,
                              engine::Key::Down,    engine::Key::F1,     engine::Key::F2,
                              engine::Key::F3,      engine::Key::F4,     engine::Key::F5,
                              engine::Key::F6,      engine::Key::F12,    engine::Key::LeftCtrl,
                              engine::Key::Keypad7, engine::Key::Digit1, engine::Key::A};

class MonkeySoak : public ::testing::TestWithParam<GameState> {};

TEST_P(MonkeySoak, PlaysForMinutesWithoutACrashAndWithFlatMemory) {
    lumo::SceneOptions options;
    options.firstMode = GetParam();
    lumo::test::GameRun run(options, std::filesystem::path(LUMO_SOURCE_DIR) / "assets");
    run.Boot();
    std::mt19937 random(1000 + static_cast<unsigned>(GetParam()));
    const double total = SoakMinutes() * 60;
    long firstPeak = 0, lastPeak = 0;
    int restarts = 0;
    for (double t = 0; t < total;) {
        if (run.E().QuitRequested()) {
            run.Restart();
            run.Boot();
            ++restarts;
        }
        const double before = run.E().GetTime().unscaledTime;
        const float x = static_cast<float>(random() % 1280), y = static_cast<float>(random() % 720);
        switch (random() % 8) {
            case 0:
            case 1:
                run.D().Click({x, y});
                break;
            case 2:
                run.D().Tap({x, y});
                break;
            case 3:
                run.D().Click({x, y}, engine::MouseButton::Right);
                break;
            case 4:
                run.D().Wheel(static_cast<float>(static_cast<int>(random() % 7) - 3));
                break;
            case 5:
            case 6:
                run.D().PressKey(kKeys[random() % kKeys.size()]);
                break;
            default:
                run.Step(static_cast<int>(random() % 30));
                break;
        }
        t += std::max(run.E().GetTime().unscaledTime - before, 1.0 / 60);
        const long heap = HeapKilobytes();
        if (t <= total / 2) firstPeak = std::max(firstPeak, heap);
        if (t >= total * 9 / 10) lastPeak = std::max(lastPeak, heap);
    }
    std::printf(
        "soak %s: %.1f simulated minutes, %d restarts, peak heap %.1f MB in the first "
        "half, %.1f MB in the last tenth\n",
        lumo::GameStateName(GetParam()).data(), total / 60, restarts, firstPeak / 1024.0,
        lastPeak / 1024.0);
#ifndef LUMO_SANITIZE
    // The sanitizers keep freed memory in quarantine, so the figure only means something here.
    EXPECT_LE(lastPeak - firstPeak, 2 * 1024) << "peak heap grew by more than 2 MB";
#endif
}

INSTANTIATE_TEST_SUITE_P(Modes, MonkeySoak,
                         ::testing::Values(GameState::Menu, GameState::FillGame, GameState::BoxPuz,
                                           GameState::Music, GameState::GameFinish),
                         [](const auto& info) {
                             return std::string(lumo::GameStateName(info.param));
                         });

}  // namespace
