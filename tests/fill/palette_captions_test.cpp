// A screen reader hears a palette button by its colour's name: the swatches have no words on
// them, so each is captioned with the colour ("红色"), and with its symbol's name while symbols
// are shown. What the pointer goes onto reaches the device as any button's caption does.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/engine.h"
#include "game/config/player_settings.h"
#include "game/fill/fill_game_ui.h"
#include "game/scene/colour_symbols.h"
#include "tests/fill/fill_scene_fixture.h"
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

TEST(ColourNames, OneNamePerPaletteColourAndNoneForTheHole) {
    const auto names = FillGameColourNames();
    ASSERT_EQ(names.size(), FillGamePalette().size());
    EXPECT_TRUE(names[0].empty());
    EXPECT_EQ(std::set<std::string>(names.begin() + 1, names.end()).size(), names.size() - 1);
}

}  // namespace
}  // namespace lumo::test
