// Symbols on the fill colours: off by default; when the player turns them on, every playable
// cell, every palette button, the target swatch and the tutorial's little board wear their
// colour's symbol, a fill changes the cells' symbols with their colour, and the symbols are told
// apart by shape alone, the shipped drawings with the same shapes as the code draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/media/image.h"
#include "game/config/player_settings.h"
#include "game/fill/fill_game_ui.h"
#include "game/fill/fill_tutorial_board.h"
#include "game/menu/setting_rows.h"
#include "game/menu/setting_ui.h"
#include "game/menu/tutorial_ui.h"
#include "game/scene/colour_symbols.h"
#include "game/scene/scene_pictures.h"
#include "tests/fill/fill_scene_fixture.h"

namespace lumo::test {
namespace {

using ColourSymbolsInScene = FillSceneFixture;

std::string SymbolOf(int colorIndex) {
    return "fill/symbol_" + std::to_string(colorIndex - 1);
}

// What the symbol under `path` shows: its picture's name, or "" while it is hidden.
std::string ShownSymbol(GameRun& run, const std::string& path) {
    const nlohmann::json entry = run.EntryOf(path);
    if (entry.is_null() || !entry["activeInHierarchy"].get<bool>()) return "";
    return entry["image"].is_string() ? entry["image"].get<std::string>() : "?";
}

std::string CellSymbol(GameRun& run, int cell) {
    return ShownSymbol(run, kFillCells + std::to_string(cell) + "/symbol");
}

std::string PaletteSymbol(GameRun& run, int position) {
    return ShownSymbol(run, kPalette + std::to_string(position) + "/m_imgSymbol");
}

std::string TargetSymbol(GameRun& run) {
    return ShownSymbol(run, "FillGameUI/root/m_imgFinalColor/m_imgSymbol");
}

void TurnSymbols(GameRun& run, bool on) {
    player_settings::SetSwitch(run.E().Prefs(), player_settings::kColorSymbolsKey, on);
}

TEST_F(ColourSymbolsInScene, NoSymbolUnlessThePlayerAsks) {
    StartFill({FillLevel(3, 3, "1203")});
    run.FinishDialogue();
    ASSERT_TRUE(WaitForBoard());
    for (int cell : {0, 1, 3}) EXPECT_EQ(CellSymbol(run, cell), "") << cell;
    EXPECT_EQ(PaletteSymbol(run, 0), "");
    EXPECT_EQ(TargetSymbol(run), "");
}

TEST_F(ColourSymbolsInScene, CellsPaletteAndTargetWearTheirColoursSymbol) {
    TurnSymbols(run, true);
    StartFill({FillLevel(3, 3, "1203")});
    run.FinishDialogue();
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(CellSymbol(run, 0), SymbolOf(1));
    EXPECT_EQ(CellSymbol(run, 1), SymbolOf(2));
    EXPECT_EQ(CellSymbol(run, 2), "");  // a hole
    EXPECT_EQ(CellSymbol(run, 3), SymbolOf(3));
    // The palette in order of first appearance: 1, 2, 3.
    for (int position = 0; position < 3; ++position)
        EXPECT_EQ(PaletteSymbol(run, position), SymbolOf(position + 1)) << position;
    EXPECT_EQ(TargetSymbol(run), SymbolOf(3));
}

TEST_F(ColourSymbolsInScene, AFillChangesTheCellsSymbols) {
    TurnSymbols(run, true);
    StartFill({FillLevel(2, 3, "1122")});
    run.FinishDialogue();
    ASSERT_TRUE(WaitForBoard());
    ASSERT_TRUE(Pick(1));  // colour 2
    run.Step(2);
    ASSERT_TRUE(ClickCell(0));
    run.Step(2);
    ASSERT_TRUE(WaitForBoard());
    for (int cell = 0; cell < 4; ++cell) EXPECT_EQ(CellSymbol(run, cell), SymbolOf(2)) << cell;
}

TEST_F(ColourSymbolsInScene, TurningTheSettingShowsAndHidesThemAtOnce) {
    StartFill({FillLevel(2, 3, "12")});
    run.FinishDialogue();
    ASSERT_TRUE(WaitForBoard());
    TurnSymbols(run, true);
    Game().RefreshSymbols();
    run.Step();
    EXPECT_EQ(CellSymbol(run, 1), SymbolOf(2));
    EXPECT_EQ(PaletteSymbol(run, 1), SymbolOf(2));
    EXPECT_EQ(TargetSymbol(run), SymbolOf(2));
    TurnSymbols(run, false);
    Game().RefreshSymbols();
    run.Step();
    EXPECT_EQ(CellSymbol(run, 1), "");
    EXPECT_EQ(PaletteSymbol(run, 1), "");
    EXPECT_EQ(TargetSymbol(run), "");
}

// The player's way: the switch on the settings window's comfort page, over the board.
TEST_F(ColourSymbolsInScene, TheSettingsSwitchShowsThemOnTheBoardUnderIt) {
    StartFill({FillLevel(2, 3, "12")});
    run.FinishDialogue();
    ASSERT_TRUE(WaitForBoard());
    ASSERT_EQ(CellSymbol(run, 1), "");
    SettingUI::I()->Show();
    run.Step(2);
    run.Click("SettingUI/root/bg/content/tabs/tab_comfort");
    run.Step(2);
    const SettingRow* row = FindSettingRow("ColorSymbols");
    ASSERT_NE(row, nullptr);
    run.Click("SettingUI/" + SettingControlPath(*row));
    run.Step(2);
    EXPECT_TRUE(player_settings::Switch(run.E().Prefs(), player_settings::kColorSymbolsKey));
    EXPECT_EQ(CellSymbol(run, 1), SymbolOf(2));
    EXPECT_EQ(PaletteSymbol(run, 1), SymbolOf(2));
    EXPECT_EQ(TargetSymbol(run), SymbolOf(2));
}

// The tutorial's little board reads like the board: its cells wear their colours' symbols when
// its page comes up with the setting on, and none when it comes up with the setting off.
TEST_F(ColourSymbolsInScene, TheTutorialsBoardWearsThemWhenItsPageComesUp) {
    StartFill({FillLevel(2, 3, "12")});
    run.FinishDialogue();
    auto* board = run.S().FindObjectOfType<FillTutorialBoard>(true);
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->cells.size(), 25u);
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "symbols on" : "symbols off");
        TurnSymbols(run, on);
        TutorialUI::I()->ShowFillGame();
        run.Step(2);
        std::vector<int> colours;
        for (const FillTutorialBoard::Cell& cell : board->cells) {
            ASSERT_TRUE(cell.symbol);
            EXPECT_EQ(cell.symbol->GetObject().ActiveInHierarchy(), on);
            if (on) {
                ASSERT_TRUE(cell.symbol->Picture());
                EXPECT_EQ(cell.symbol->Picture()->name, SymbolOf(cell.colorIndex));
            }
            colours.push_back(cell.colorIndex);
        }
        // Four colours, each of the game's palette.
        std::sort(colours.begin(), colours.end());
        colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
        EXPECT_EQ(colours, (std::vector<int>{3, 4, 5, 8}));
        TutorialUI::I()->Close();
        run.Step(2);
    }
}

int Covered(const engine::Image& image) {
    int covered = 0;
    for (std::size_t p = 3; p < image.rgba.size(); p += 4) covered += image.rgba[p] > 127;
    return covered;
}

// Shapes apart: every symbol covers enough of its square to read, and any two differ in at least
// a quarter of the smaller one's pixels.
TEST(ColourSymbols, EverySymbolHasItsOwnShape) {
    constexpr int kSize = 32;
    std::vector<engine::Image> symbols;
    for (int k = 0; k < kColourSymbolCount; ++k) symbols.push_back(ColourSymbol(k, kSize));
    for (int a = 0; a < kColourSymbolCount; ++a) {
        EXPECT_GT(Covered(symbols[a]), kSize * kSize / 8) << "symbol " << a << " is too thin";
        for (int b = a + 1; b < kColourSymbolCount; ++b) {
            int differing = 0;
            for (std::size_t p = 3; p < symbols[a].rgba.size(); p += 4)
                differing += (symbols[a].rgba[p] > 127) != (symbols[b].rgba[p] > 127);
            EXPECT_GE(differing * 4, std::min(Covered(symbols[a]), Covered(symbols[b])))
                << "symbols " << a << " and " << b;
        }
    }
}

engine::Image BundledPicture(std::string_view name) {
    std::ifstream file(
        std::filesystem::path(LUMO_SOURCE_DIR) / "assets" / (std::string(name) + ".png"),
        std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    return engine::DecodeImage(bytes).value_or(engine::Image{});
}

// The shipped drawings are the shapes the code draws when they are damaged, and that players
// learned: white, the same size, covering the same pixels but for a few along the edges.
TEST(ColourSymbols, TheDrawingsShowTheShapesTheGameDraws) {
    constexpr int kSize = 64;
    for (int k = 0; k < kColourSymbolCount; ++k) {
        SCOPED_TRACE("symbol " + std::to_string(k));
        const engine::Image drawn =
            BundledPicture(kFillSymbolPictures[static_cast<std::size_t>(k)]);
        ASSERT_EQ(drawn.w, kSize);
        ASSERT_EQ(drawn.h, kSize);
        const engine::Image code = ColourSymbol(k, kSize);
        int differing = 0, notWhite = 0;
        for (std::size_t p = 0; p < code.rgba.size(); p += 4) {
            differing += (drawn.rgba[p + 3] > 127) != (code.rgba[p + 3] > 127);
            if (drawn.rgba[p + 3] > 127)
                notWhite += std::min({drawn.rgba[p], drawn.rgba[p + 1], drawn.rgba[p + 2]}) < 250;
        }
        EXPECT_LE(differing * 50, Covered(code)) << "more than 2 % of the shape moved";
        EXPECT_EQ(notWhite, 0);
    }
}

}  // namespace
}  // namespace lumo::test
