/*
 * Ties each mini-game to its settings, tutorial page, root, start function and successor in one
 * constant table. The rows hold pointers to the settings' strings rather than copies, so text
 * loaded after the table is built is still seen. Templates give both puzzles one hand-over and all
 * three games one start function.
 */
#include "game/director/mode_table.h"

#include <array>

#include "game/box/box_puz_game.h"
#include "game/config/setting_stores.h"
#include "game/director/ge.h"
#include "game/fill/fill_game.h"
#include "game/menu/tutorial_ui.h"
#include "game/music/music_game.h"

namespace lumo {

namespace {

template <class Game>
void StartGame() {
    // Without a game object nothing starts and nothing is reported.
    if (Game* game = Game::I()) game->StartGame();
}

// The two puzzles take the same settings: their bubbles' timing and their levels.
template <class Game, class Config>
void HandOverPuzzle() {
    if (Game* game = Game::I()) {
        game->bubbleDelay = Config::bubble_delay;
        game->bubbleInterval = Config::bubble_itval;
        game->dataAssets = Config::classes_text;
        game->dataFiles = Config::classes_files;
    }
}

void HandOverMusicGame() {
    if (MusicGame* music = MusicGame::I()) {
        music->dialogueName = MusicGameConfig::dialogue_name;
        music->dialogueMusic = MusicGameConfig::dialogue_music;
        music->class1Text = MusicGameConfig::class_1_text;
        music->class2Text = MusicGameConfig::class_2_text;
        music->music1 = MusicGameConfig::class_1_music;
        music->music2 = MusicGameConfig::class_2_music;
    }
}

// The last field of each row chains the story. The ending has no row, so following `next` from the
// music game leads to a state for which FindMode returns null.
const std::array<ModeRow, 3> kModes{{
    {GameState::FillGame, "fill_game", &FillGameConfig::start_dialogue_name,
     &FillGameConfig::end_dialogue_name, &TutorialUI::ShowFillGame, &GE::fillGameRoot,
     &HandOverPuzzle<FillGame, FillGameConfig>, &StartGame<FillGame>, GameState::BoxPuz},
    {GameState::BoxPuz, "box_puz", &BoxPuzGameConfig::start_dialogue_name,
     &BoxPuzGameConfig::end_dialogue_name, &TutorialUI::ShowBoxGame, &GE::boxPuzGameRoot,
     &HandOverPuzzle<BoxPuzGame, BoxPuzGameConfig>, &StartGame<BoxPuzGame>, GameState::Music},
    {GameState::Music, "music_game", &MusicGameConfig::start_dialogue_name,
     &MusicGameConfig::end_dialogue_name, &TutorialUI::ShowMusicGame, &GE::musicGameRoot,
     &HandOverMusicGame, &StartGame<MusicGame>, GameState::GameFinish},
}};

}  // namespace

// The span views a static array, so callers may keep it, and pointers to its rows, while the
// program runs.
std::span<const ModeRow> ModeTable() {
    return kModes;
}

const ModeRow* FindMode(GameState state) {
    for (const ModeRow& row : kModes)
        if (row.state == state) return &row;
    return nullptr;
}

}  // namespace lumo
