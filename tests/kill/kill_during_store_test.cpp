// SIGKILL at random moments in and around the game's own preference stores. The real game runs
// (`lumo --headless`, always with --prefs in a temporary folder) on the small game fixture,
// driven by a script that moves the settings' sliders, empties the records (F12) and opens
// chapters, so that store follows store. The game logs every store that completed with a
// checksum of what the file then holds; a run that is not killed gives the whole sequence of
// stores, which every other run repeats (the game is deterministic). After each kill the file
// must read whole, every entry valid, and be byte for byte one of the stores from the last one
// the game reported complete on. 200 trials in a local run, 20 in CI (LUMO_KILL_TRIALS sets
// another number).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/store_log.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/object.h"
#include "engine/ui/slider.h"
#include "game/config/player_settings.h"
#include "game/config/read_lines.h"
#include "game/menu/setting_rows.h"
#include "tests/support/game_run.h"
#include "tests/support/test_engine.h"

namespace lumo::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int Trials() {
    if (const char* trials = std::getenv("LUMO_KILL_TRIALS")) return std::atoi(trials);
    return std::getenv("CI") ? 20 : 200;
}

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where a click sets a slider to `fraction` of its track, in layout coordinates.
struct SliderTrack {
    std::string path;
    float x = 0, y = 0, w = 0;
};

// The sliders on the page the settings window opens on, read from the same scene the game
// builds.
std::vector<SliderTrack> SettingSliders() {
    GameRun run;
    run.Boot();
    run.Click("MenuUI/root/menus/m_btnSetting");
    std::vector<SliderTrack> tracks;
    for (const SettingRow& row : SettingRows()) {
        if (row.control != SettingControl::Slider) continue;
        const std::string path = "SettingUI/" + SettingControlPath(row);
        engine::Object* object = run.Find(path);
        engine::Slider* slider = object ? object->GetComponent<engine::Slider>() : nullptr;
        if (!slider || !object->ActiveInHierarchy()) continue;
        const engine::Rect track = slider->TrackRect();
        tracks.push_back({path, track.x, track.y + track.h * 0.5f, track.w});
    }
    EXPECT_FALSE(tracks.empty()) << "no slider on the settings window's first page";
    return tracks;
}

// Rounds of: two sliders moved in the settings window, F12 (the records emptied: a store), a
// chapter opened from the menu's chapter buttons (cheat mode; its word and the pictures its
// dialogue shows: more stores), and back to the menu, through the settings window or, after the
// ending, by itself. The run ends idle, far from its last store.
std::string StoreScript(const std::vector<SliderTrack>& sliders, int rounds, int idleHours) {
    constexpr int kLongestWait = 86400;  // what one script line may wait
    std::mt19937 random(17);
    std::string script = "wait 1\n";
    const char* chapters[] = {"m_btnFillGame", "m_btnBoxPuz", "m_btnThanks"};
    for (int round = 0; round < rounds; ++round) {
        script += "key Escape\n";
        for (int move = 0; move < 2 && !sliders.empty(); ++move) {
            const SliderTrack& s = sliders[random() % sliders.size()];
            const float fraction = static_cast<float>(random() % 101) / 100.0f;
            script +=
                "click " + std::to_string(s.x + s.w * fraction) + " " + std::to_string(s.y) + "\n";
        }
        script += "key Escape\nframes 2\nkey F12\nframes 2\n";
        const std::string chapter = chapters[round % 3];
        script += "click MenuUI/root/cheat/" + chapter + "\nwait 0.5\n";
        if (chapter == "m_btnThanks")
            script += "wait 7\n";  // the ending goes back to the menu by itself
        else
            script += "key Escape\nclick SettingUI/root/bg/content/m_btnMainUI\nwait 1\n";
    }
    // Then the idle menu, which stores nothing until the quit.
    for (int idle = idleHours * 3600; idle > 0; idle -= kLongestWait)
        script += "wait " + std::to_string(std::min(idle, kLongestWait)) + "\n";
    return script;
}

// The game, started on the fixture with the script, its log read from a pipe.
class GameProcess {
  public:
    GameProcess(const fs::path& script, const fs::path& prefs) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return;
        const std::string assets = GameFixture("game").string();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(pipeFds[1], STDERR_FILENO);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::close(pipeFds[0]);
            ::close(pipeFds[1]);
            ::execl(LUMO_GAME_BINARY, LUMO_GAME_BINARY, "--headless", "--cheat", "--seed", "1",
                    "--assets", assets.c_str(), "--prefs", prefs.c_str(), "--script",
                    script.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        log_ = pipeFds[0];
        started_ = Clock::now();
    }
    ~GameProcess() {
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
        if (log_ >= 0) ::close(log_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return pid_ > 0 && log_ >= 0; }

    // Reads the log until `count` completed stores have been reported, the log ends or
    // `timeout` passes; returns whether that many were reported.
    bool ReadUntilStores(std::size_t count, std::chrono::milliseconds timeout) {
        const auto until = Clock::now() + timeout;
        while (checksums_.size() < count && !ended_) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0) return false;
            pollfd p{log_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            ReadSome();
        }
        return checksums_.size() >= count;
    }
    void ReadToEnd() {
        while (!ended_) ReadSome();
    }

    // SIGKILL; true when the game was still running to be killed.
    bool Kill() {
        ::kill(pid_, SIGKILL);
        return Wait() && WIFSIGNALED(status_) && WTERMSIG(status_) == SIGKILL;
    }
    // Waits for the end; the exit code, or -1 after a signal.
    int ExitCode() {
        Wait();
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }

    // The checksums of the completed stores, and when each line came, from the start.
    const std::vector<std::string>& Checksums() const { return checksums_; }
    const std::vector<double>& Times() const { return times_; }

  private:
    bool Wait() {
        if (!waited_) waited_ = ::waitpid(pid_, &status_, 0) == pid_;
        return waited_;
    }
    void ReadSome() {
        char buffer[4096];
        const ssize_t n = ::read(log_, buffer, sizeof buffer);
        if (n <= 0) {
            ended_ = true;
            return;
        }
        pending_.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
            const std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            const std::string marker = ", checksum ";
            const std::size_t at = line.find(marker);
            if (line.rfind("preferences stored: ", 0) != 0 || at == std::string::npos) continue;
            checksums_.push_back(line.substr(at + marker.size(), 16));
            times_.push_back(std::chrono::duration<double>(Clock::now() - started_).count());
        }
    }

    pid_t pid_ = -1;
    int log_ = -1;
    int status_ = 0;
    bool waited_ = false;
    bool ended_ = false;
    Clock::time_point started_;
    std::string pending_;
    std::vector<std::string> checksums_;
    std::vector<double> times_;
};

// Whether the file reads whole: the game's reader finds nothing to drop, and every entry is one
// the game writes, with a value it may hold. Empty when whole, else what is wrong.
std::string Damage(const fs::path& file) {
    engine::Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    engine::Preferences prefs(file, log);
    prefs.Load();
    if (!log.Captured().empty()) return log.Captured().front();
    const nlohmann::json document = nlohmann::json::parse(ReadWhole(file), nullptr, false);
    if (!document.is_object()) return "not a JSON object";
    const std::set<std::string> volumes = {"volume", std::string(player_settings::kMusicVolumeKey),
                                           std::string(player_settings::kSfxVolumeKey)};
    const nlohmann::json floats = document.value("floats", nlohmann::json::object());
    const nlohmann::json strings = document.value("strings", nlohmann::json::object());
    for (const auto& [key, value] : floats.items()) {
        const double v = value.get<double>();
        const bool speed =
            key == player_settings::kTextSpeedKey &&
            (v == player_settings::kTextSpeedInstant ||
             (v >= player_settings::kTextSpeedSlowest && v <= player_settings::kTextSpeedFastest));
        if (!speed && !(volumes.contains(key) && v >= 0 && v <= 1))
            return "float " + key + " = " + value.dump() + " (out of range, or not a known entry)";
    }
    const std::set<std::string> words = {"",       "fill_game", "box_puz", "music_game",
                                         "thanks", "room",      "street"};
    for (const auto& [key, value] : strings.items()) {
        const std::string text = value.get<std::string>();
        if (key == ReadLines::kKey) {
            // Whole when the game's own reader gives back the same text.
            if (ReadLines::Parse(text).Encode() != text) return "read lines '" + text + "'";
            continue;
        }
        if (key != "unlocked" && key != "unlocked_img")
            return "text " + key + ", an entry this test does not know the values of";
        for (std::size_t start = 0;;) {
            const std::size_t end = text.find('#', start);
            const std::string word = text.substr(start, end - start);
            if (!words.contains(word)) return "word '" + word + "' under " + key;
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    return "";
}

TEST(KillDuringStore, TheFileIsAlwaysWholeAndNeverOlderThanTheLastCompletedStore) {
    TempDir dir;
    // The reference run ends by itself soon after its last store. A trial's run idles at the
    // menu far longer before the same last store (an idle hour takes only about 0.1 s of real
    // time here), so that no pause aimed at the store before it outlasts the run, however the
    // machine's load differs from the reference run's.
    const fs::path script = dir / "stores.txt";
    const fs::path trialScript = dir / "stores_then_idle.txt";
    std::ofstream(script) << StoreScript(SettingSliders(), 9, 1);
    std::ofstream(trialScript) << StoreScript(SettingSliders(), 9, 200);

    // The sequence of stores, from a run that ends by itself.
    std::vector<std::string> stores;
    std::vector<double> storeTimes;
    {
        const fs::path prefs = dir / "reference" / "preferences.json";
        GameProcess game(script, prefs);
        ASSERT_TRUE(game.Started());
        game.ReadToEnd();
        ASSERT_EQ(game.ExitCode(), 0);
        stores = game.Checksums();
        storeTimes = game.Times();
        ASSERT_GE(stores.size(), 20u) << "the script makes too few stores to aim at";
        EXPECT_EQ(app::ContentChecksum(ReadWhole(prefs)), stores.back());
        EXPECT_EQ(Damage(prefs), "");
    }
    // Kills are aimed at any store but the one at the end of the run.
    const std::size_t targets = stores.size() - 1;

    const int trials = Trials();
    std::mt19937 random(20261224);
    int torn = 0, stale = 0, killed = 0, diverged = 0;
    int inWrite = 0, afterRename = 0, beforeAnyStore = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const fs::path prefs = dir / ("trial_" + std::to_string(trial)) / "preferences.json";
        // Aimed at store k: once store k-1 has been reported, a pause somewhere across the time
        // the reference run took from store k-1 to store k, and a little beyond; half of the
        // trials aim at the last fifth of it, where store k is being written.
        const std::size_t k = 1 + random() % targets;
        const double gap = storeTimes[k - 1] - (k >= 2 ? storeTimes[k - 2] : 0.0);
        std::uniform_real_distribution<double> anywhere(0.0, 1.1), late(0.8, 1.1);
        const double pause = gap * (trial % 2 == 0 ? anywhere(random) : late(random));

        GameProcess game(trialScript, prefs);
        ASSERT_TRUE(game.Started());
        ASSERT_TRUE(game.ReadUntilStores(k - 1, std::chrono::seconds(60))) << "trial " << trial;
        std::this_thread::sleep_for(std::chrono::duration<double>(pause));
        if (game.Kill())
            ++killed;
        else
            ADD_FAILURE() << "trial " << trial << ": the game had ended before the kill";
        game.ReadToEnd();  // what the game reported before it died

        const std::vector<std::string>& reported = game.Checksums();
        const std::size_t last = reported.size();  // stores 1..last completed
        if (last > stores.size() || !std::equal(reported.begin(), reported.end(), stores.begin())) {
            ++diverged;
            ADD_FAILURE() << "trial " << trial << ": its " << last
                          << " stores are not the reference run's first ones";
        }
        if (fs::exists(engine::Preferences::TempPathFor(prefs))) ++inWrite;
        if (last == 0) ++beforeAnyStore;

        if (!fs::exists(prefs)) {
            // Only before the first store ever completed.
            if (last > 0) ++stale;
            continue;
        }
        if (const std::string damage = Damage(prefs); !damage.empty()) {
            ++torn;
            ADD_FAILURE() << "trial " << trial << ": " << damage;
            continue;
        }
        // Byte for byte one of the stores from the last reported one on (store `last` is
        // stores[last - 1]; stores[last] completed its rename but did not get to say so).
        const std::string held = app::ContentChecksum(ReadWhole(prefs));
        const std::size_t from = last == 0 ? 0 : last - 1;
        const auto found =
            std::find(stores.begin() + static_cast<std::ptrdiff_t>(from), stores.end(), held);
        if (found == stores.end()) {
            ++stale;
            ADD_FAILURE() << "trial " << trial << ": the file is no store from " << last << " on";
        } else if (found - stores.begin() >= static_cast<std::ptrdiff_t>(last) &&
                   (last == 0 || *found != stores[last - 1])) {
            ++afterRename;
        }
    }
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(diverged, 0) << "a run stored something else than the reference run";
    EXPECT_EQ(killed, trials) << "every game was still running when it was killed";
    std::printf(
        "kill trials: %d (stores in a run: %zu; killed inside a write, its temporary file left: "
        "%d; after a rename, before its log line: %d; before any store: %d), torn files: %d, "
        "stale files: %d\n",
        trials, stores.size(), inWrite, afterRename, beforeAnyStore, torn, stale);
}

}  // namespace
}  // namespace lumo::test
