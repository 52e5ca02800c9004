#pragma once
// The game keeps its settings, catalogues, unlock sets and dialogue history in static stores
// that outlive any one engine, as they outlive scene reloads in the game. Tests start and end
// with them empty, as a new process would.

#include "game/basic/active_scene.h"
#include "game/config/res_utils.h"
#include "game/dialogue/history_item.h"

namespace lumo::test {

// Empties every static store and forgets the active scene.
inline void ResetGameStores() {
    ResUtils::ResetStores();
    HistoryRecord::items.clear();
    ActiveScene::Set(nullptr);
}

// A test fixture member that empties the stores when the test starts and when it ends.
struct FreshGameStores {
    FreshGameStores() { ResetGameStores(); }
    ~FreshGameStores() { ResetGameStores(); }
    FreshGameStores(const FreshGameStores&) = delete;
    FreshGameStores& operator=(const FreshGameStores&) = delete;
};

}  // namespace lumo::test
