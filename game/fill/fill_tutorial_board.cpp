/*
 * On enable, hands each cell's symbol image, colour index and looked-up colour to the fill game;
 * without a game instance the images stay as they are.
 */
#include "game/fill/fill_tutorial_board.h"

#include "game/fill/fill_game.h"

namespace lumo {

void FillTutorialBoard::OnEnable() {
    const FillGame* game = FillGame::I();
    if (!game) return;
    for (const Cell& cell : cells)
        if (engine::UiImage* symbol = cell.symbol.Get())
            game->ShowSymbolOn(*symbol, cell.colorIndex, game->GetColor(cell.colorIndex));
}

void FillTutorialBoard::RemapRefs(const engine::RefRemap& remap) {
    for (Cell& cell : cells) remap(cell.symbol);
}

}  // namespace lumo
