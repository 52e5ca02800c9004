// SIGKILL at random moments in and around the progress store: the preference file is always
// whole, and never older than the last store that completed. 200 trials in a local run, 20 in CI
// (LUMO_KILL_TRIALS sets another number).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "game/config/unlock_records.h"
#include "tests/support/test_engine.h"

namespace {

namespace fs = std::filesystem;

int Trials() {
    if (const char* trials = std::getenv("LUMO_KILL_TRIALS")) return std::atoi(trials);
    return std::getenv("CI") ? 20 : 200;
}

struct Writer {
    pid_t pid = -1;
    int out = -1;  // the writer's standard output
};

Writer StartWriter(const fs::path& prefs) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::execl(LUMO_PROGRESS_WRITER, LUMO_PROGRESS_WRITER, prefs.c_str(), "100000", nullptr);
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    return {pid, pipeFds[0]};
}

// Reads whole "stored N" lines until `until` have come or the pipe ends; returns the last N.
int ReadStores(int fd, std::string& pending, int until) {
    int last = 0, seen = 0;
    char buffer[256];
    while (seen < until) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            last = std::atoi(pending.c_str() + 7);  // after "stored "
            ++seen;
            pending.erase(0, end + 1);
        }
    }
    return last;
}

TEST(KillDuringStore, TheFileIsAlwaysWholeAndNeverOlderThanTheLastCompletedStore) {
    const int trials = Trials();
    std::mt19937 random(20261224);
    int torn = 0, stale = 0, killedMidRun = 0;
    for (int trial = 0; trial < trials; ++trial) {
        lumo::test::TempDir dir;
        const fs::path prefs = dir / "lumo" / "preferences.json";
        Writer writer = StartWriter(prefs);
        ASSERT_GT(writer.pid, 0);
        std::string pending;
        // Some stores first (none in some trials: the kill may land in the very first write),
        // then the kill somewhere inside or between the next ones.
        int last = ReadStores(writer.out, pending, static_cast<int>(random() % 6));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        ::kill(writer.pid, SIGKILL);
        int status = 0;
        ::waitpid(writer.pid, &status, 0);
        if (WIFSIGNALED(status)) ++killedMidRun;
        // Whatever the writer printed before it died was stored before it printed it.
        const int printed = ReadStores(writer.out, pending, 1 << 30);
        if (printed > last) last = printed;
        ::close(writer.out);

        engine::Log log;
        log.SetEcho(false);
        log.SetCapture(true);
        engine::Preferences read(prefs, log);
        read.Load();
        if (!log.Captured().empty()) ++torn;
        lumo::SaveConfig::Load(read);
        const bool exists = fs::exists(prefs);
        if (last > 0 &&
            (!exists || !lumo::SaveConfig::IsUnlocked("chapter_" + std::to_string(last))))
            ++stale;
        EXPECT_TRUE(log.Captured().empty()) << "trial " << trial << ": " << log.Captured()[0];
    }
    lumo::SaveConfig::unlocked.clear();
    lumo::CatalogyConfig::imgUnlocked.clear();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(killedMidRun, trials) << "every writer was still storing when it was killed";
    std::printf("kill trials: %d, torn files: %d, stale files: %d\n", trials, torn, stale);
}

}  // namespace
