/*
 * Paints one cell from a colour index and keeps that index for the dump. Init stores both indices,
 * then shows one of two pictures: the coloured face for a playable colour, the other for index 0.
 * The pictures and the game are checked before use, so a cell lacking them still gets its indices.
 */
#include "game/fill/fill_game_grid.h"

#include <nlohmann/json.hpp>

#include "engine/scene/object.h"
#include "game/fill/fill_game.h"
#include "game/fill/fill_rules.h"

namespace lumo {

void FillGameGrid::Init(int cellIndex, int colorIndex) {
    index = cellIndex;
    typeIndex = colorIndex;
    interactable = colorIndex != fill::kHole;
    if (vaildSprite) {
        // Without a game the face keeps the tint it had.
        if (FillGame* game = FillGame::I()) vaildSprite->SetColor(game->GetColor(colorIndex));
        vaildSprite->GetObject().SetActive(interactable);
    }
    if (invalidSprite) invalidSprite->GetObject().SetActive(!interactable);
    ShowSymbol(colorIndex);
}

void FillGameGrid::ShowSymbol(int colorIndex) {
    engine::SpriteRenderer* symbol = symbolSprite.Get();
    FillGame* game = FillGame::I();
    if (symbol && game) game->ShowSymbolOn(*symbol, colorIndex, game->GetColor(colorIndex));
}

void FillGameGrid::RemapRefs(const engine::RefRemap& remap) {
    remap(vaildSprite);
    remap(invalidSprite);
    remap(symbolSprite);
}

void FillGameGrid::Dump(nlohmann::json& entry) const {
    entry["cell"] = {{"index", index}, {"typeIndex", typeIndex}};
}

}  // namespace lumo
