// The game's progress store in a loop, for the kill test: reaches word 1, 2, 3 ... of the chapter
// set one at a time and stores after each exactly as the game does (StoreProgress: the volume and
// both sets in one atomic write), printing "stored N" once a store has completed. The kill test
// ends it with SIGKILL at random moments and checks what the file holds.
//
// Usage: lumo_progress_writer PREFERENCES_FILE COUNT

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "game/config/unlock_records.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    engine::Log log;
    engine::Preferences prefs(argv[1], log);
    prefs.Load();
    lumo::SaveConfig::Load(prefs);
    lumo::CatalogyConfig::LoadUnlocked(prefs);
    const int count = std::atoi(argv[2]);
    for (int i = 1; i <= count; ++i) {
        lumo::SaveConfig::Unlock("chapter_" + std::to_string(i));
        lumo::CatalogyConfig::imgUnlocked.insert("picture_" + std::to_string(i));
        if (!lumo::StoreProgress(prefs, static_cast<float>(i) / static_cast<float>(count)))
            return 1;
        std::printf("stored %d\n", i);
        std::fflush(stdout);
    }
    return 0;
}
