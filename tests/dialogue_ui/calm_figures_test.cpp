// Less motion on the dialogue stage: a figure comes in at its scale and stays there, instead of
// settling down from a little larger with an overshoot; it still fades in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_image.h"
#include "game/config/player_settings.h"
#include "tests/dialogue_ui/story_fixture.h"

namespace lumo::test {
namespace {

class CalmFigures : public StoryTest {};

TEST_F(CalmFigures, AFigureStandsAtItsScaleFromTheStart) {
    player_settings::SetSwitch(run->E().Prefs(), player_settings::kReduceMotionKey, true);
    AddFigure("kavo.normal", 300, 600);
    GameSettingConfig::dialogue_chara_scale = 0.9f;
    dialogue().StartDialogue(Script("figure left kavo normal\nclick"));
    engine::UiImage& left = *dialogue().m_imgCharaLeft;
    float furthest = 0;
    for (int frame = 0; frame < 70; ++frame) {
        furthest = std::max(furthest, std::fabs(left.GetObject().LocalScale().x - 0.9f));
        run->Step();
    }
    EXPECT_LT(furthest, 1e-5f);
    EXPECT_FLOAT_EQ(left.Alpha(), 1.0f) << "the fade-in stays";
}

}  // namespace
}  // namespace lumo::test
