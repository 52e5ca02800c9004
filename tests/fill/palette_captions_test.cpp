// A screen reader hears a palette button by its colour's name: the swatches have no words on
// them, so each is captioned with the colour ("红色"), with its symbol's name while symbols are
// shown, and with "已选中" while it is the colour picked. What the pointer goes onto reaches the
// device as any button's caption does.

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "game/config/player_settings.h"
#include "game/fill/fill_game_ui.h"
#include "game/scene/colour_symbols.h"
#include "tests/fill/fill_scene_fixture.h"
#include "tests/support/param_names.h"
#include "tests/support/recording_accessibility.h"

namespace lumo::test {
namespace {

// Every colour of the palette once, so the palette offers all nine.
constexpr const char* kAllColours = "123456789";
constexpr int kColours = 9;

class PaletteCaptions : public FillSceneFixture {
  protected:
    void SetUp() override { run.E().AttachAccessibility(&device); }
    void TearDown() override { run.E().AttachAccessibility(nullptr); }

    // Starts a level with every colour and waits for its board.
    void StartAllColours() {
        StartFill({FillLevel(9, 20, kAllColours)});
        run.FinishDialogue();
        ASSERT_TRUE(WaitForBoard());
    }
    // What the device hears as the pointer goes onto palette button `position` from outside.
    std::string HeardOn(int position) {
        const auto at = run.D().ClickPoint(kPalette + std::to_string(position));
        if (!at) return "(no button " + std::to_string(position) + ")";
        run.D().Move({1270, 10});
        run.Step();
        device.announced.clear();
        run.D().Move(*at);
        run.Step();
        return device.announced.size() == 1 ? device.announced.back() : std::string();
    }

    RecordingAccessibility device;
};

TEST_F(PaletteCaptions, EveryButtonIsHeardByADistinctColourName) {
    StartAllColours();
    std::set<std::string> heard;
    for (int position = 0; position < kColours; ++position) {
        const std::string caption = HeardOn(position);
        EXPECT_FALSE(caption.empty()) << "button " << position;
        EXPECT_NE(caption.find("色"), std::string::npos) << caption << ": a colour's name";
        heard.insert(caption);
    }
    EXPECT_EQ(heard.size(), static_cast<std::size_t>(kColours)) << "no two buttons alike";
}

TEST_F(PaletteCaptions, WithSymbolsOnTheSymbolIsNamedToo) {
    player_settings::SetSwitch(run.E().Prefs(), player_settings::kColorSymbolsKey, true);
    StartAllColours();
    std::set<std::string> heard;
    for (int position = 0; position < kColours; ++position) {
        const std::string caption = HeardOn(position);
        // The palette lists colours in order of first appearance: position k is colour k + 1,
        // which wears symbol k.
        const std::string symbol(ColourSymbolName(position));
        EXPECT_NE(caption.find(symbol), std::string::npos) << caption << " lacks " << symbol;
        EXPECT_NE(caption, symbol) << "the colour's name comes first";
        heard.insert(caption);
    }
    EXPECT_EQ(heard.size(), static_cast<std::size_t>(kColours));
}

// The picked colour is heard as picked, and only it: the first colour at the start, then the
// colour clicked, its symbol's name (when shown) before the word.
struct PickedCase {
    const char* name;
    bool symbols;
};

void PrintTo(const PickedCase& c, std::ostream* out) {
    *out << c.name;
}

class PalettePickedCaption : public PaletteCaptions,
                             public testing::WithParamInterface<PickedCase> {
  protected:
    static constexpr std::string_view kPicked = "已选中";
    // The positions whose caption says they are picked.
    std::vector<int> PickedPositions() {
        std::vector<int> picked;
        for (int position = 0; position < kColours; ++position)
            if (HeardOn(position).find(kPicked) != std::string::npos) picked.push_back(position);
        return picked;
    }
};

TEST_P(PalettePickedCaption, OnlyThePickedColourSaysSo) {
    player_settings::SetSwitch(run.E().Prefs(), player_settings::kColorSymbolsKey,
                               GetParam().symbols);
    StartAllColours();
    EXPECT_EQ(PickedPositions(), std::vector<int>{0});
    const std::string fourth = HeardOn(4);
    const std::string first = HeardOn(0);

    ASSERT_TRUE(Pick(4));
    run.Step();
    ASSERT_EQ(FillState()["selectedColorIndex"], 5) << "position 4 is colour 5";
    EXPECT_EQ(PickedPositions(), std::vector<int>{4});
    // The word comes last, after the name and the symbol it was heard with before.
    EXPECT_EQ(HeardOn(4), fourth + "，" + std::string(kPicked));
    EXPECT_EQ(first, HeardOn(0) + "，" + std::string(kPicked)) << "the first is picked no more";
}

INSTANTIATE_TEST_SUITE_P(Symbols, PalettePickedCaption,
                         testing::Values(PickedCase{"SymbolsOff", false},
                                         PickedCase{"SymbolsOn", true}),
                         ByCaseName{});

TEST(ColourNames, OneNamePerPaletteColourAndNoneForTheHole) {
    const auto names = FillGameColourNames();
    ASSERT_EQ(names.size(), FillGamePalette().size());
    EXPECT_TRUE(names[0].empty());
    EXPECT_EQ(std::set<std::string>(names.begin() + 1, names.end()).size(), names.size() - 1);
}

}  // namespace
}  // namespace lumo::test
