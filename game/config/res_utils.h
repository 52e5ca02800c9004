#pragma once
// The start-up loading of all content into the static stores and catalogues, and the lookups the
// rest of the game calls. Everything is read once per process, while the loading overlay is up;
// after a scene reload the loading only re-applies the stored volume.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "game/config/loaded_assets.h"
#include "game/dialogue/dialogue_data.h"

namespace engine {
class Engine;
}

namespace lumo {

struct ResUtils {
    // True once a loading run has gone through to its end; while it is, nothing is read again.
    static inline bool loaded = false;
    // True once the unlock sets were read from the preferences (a failed read leaves it false,
    // and then nothing writes the sets back over the stored ones).
    static inline bool unlockRecordsRead = false;

    // The loading sequence. Awaited (`co_await ResUtils::LoadConfigs(...)`) inside a routine of
    // the component that boots the game, or started with StartRoutine and waited on through the
    // handle. `applyVolume` receives the stored volume ("volume", 1 when absent) first thing on
    // every run; the director passes its SetVolume. The engine must outlive the routine.
    //
    // It logs one line per stage ("fill game loading" ... "sfx loaded"); every wait on a clip
    // ends at a frame boundary, so the run spans a few frames plus one per sound of sfx.txt.
    // While it reads files it holds the frames unpaced (engine::UnpacedFrames): nothing on the
    // screen changes, so a window runs those frames back to back.
    static engine::Routine LoadConfigs(engine::Engine& engine,
                                       std::function<void(float)> applyVolume);

    static ImageRef LoadCharacterImage(std::string_view chara, std::string_view name);
    static ImageRef LoadBG(std::string_view name);
    static ImageRef LoadBubbleHead(std::string_view name);
    static std::shared_ptr<const DialogueData> LoadDialogue(std::string_view dialogueName);
    static std::shared_ptr<const BubbleDialogueData> LoadBubbleDialogue(
        std::string_view dialogueName);
    static ClipRef LoadSFX(std::string_view sfxName);

    // The size a picture of `size` takes to be exactly `refHeight` tall, keeping its aspect
    // ratio (the dialogue's figures use 576). A size without height is returned unchanged.
    static engine::Vec2 MaxSizeImage(engine::Vec2 size, float refHeight);

    // Empties every store, catalogue and unlock set and clears `loaded`. The game never calls
    // it; tests and tools that load several content sets in one process do.
    static void ResetStores();
};

}  // namespace lumo
