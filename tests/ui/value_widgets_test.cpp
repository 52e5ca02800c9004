// Sliders and toggles: values set by code with and without their handler, and by the pointer.

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/ui/ui_fixture.h"

namespace lumo::test {
namespace {

using namespace engine;

class SliderTest : public UiTest {
  protected:
    void SetUp() override {
        Object* canvas = MakeCanvas(scene(), "ui");
        // Track from x = 100 to 500 (the fill area inside a 10-unit border).
        UiImage* back = MakeImage(scene(), canvas, "slider", {90, 300, 420, 30}, Color::White());
        Object* area = scene().CreateObject("area", &back->GetObject());
        area->AddComponent<RectTransform>()->Stretch(10, 5, 10, 5);
        Object* fill = scene().CreateObject("fill", area);
        fill_ = fill->AddComponent<RectTransform>();
        fill_->SetAnchors({0, 0}, {0, 1});
        fill_->SetSizeDelta({0, 0});
        fill->AddComponent<UiImage>();
        slider_ = back->GetObject().AddComponent<Slider>(0.0f, 10.0f, 2.0f);
        slider_->SetFillRect(fill_);
        slider_->SetOnValueChanged([this](float v) { seen_.push_back(v); });
    }
    Slider* slider_ = nullptr;
    RectTransform* fill_ = nullptr;
    std::vector<float> seen_;
};

TEST_F(SliderTest, SetValueWithoutNotifyMovesTheFillButCallsNothing) {
    slider_->SetValueWithoutNotify(5);
    EXPECT_FLOAT_EQ(slider_->Value(), 5);
    EXPECT_TRUE(seen_.empty());
    EXPECT_FLOAT_EQ(fill_->AnchorMax().x, 0.5f);
    EXPECT_FLOAT_EQ(fill_->LayoutRect().w, 200);

    slider_->SetValue(7.5f);
    slider_->SetValue(7.5f);  // unchanged: no second call
    slider_->SetValue(42);    // clamped to the maximum
    EXPECT_EQ(seen_, (std::vector<float>{7.5f, 10}));
    EXPECT_FLOAT_EQ(slider_->NormalizedValue(), 1);
}

TEST_F(SliderTest, PressingAndDraggingFollowThePointerAlongTheTrack) {
    EXPECT_FLOAT_EQ(slider_->TrackRect().x, 100);
    EXPECT_FLOAT_EQ(slider_->TrackRect().w, 400);
    Down({200, 315});  // a quarter along the track
    EXPECT_FLOAT_EQ(slider_->Value(), 2.5f);
    MoveTo({400, 340});  // leaving the slider vertically keeps the drag
    EXPECT_FLOAT_EQ(slider_->Value(), 7.5f);
    MoveTo({900, 340});  // beyond the end
    EXPECT_FLOAT_EQ(slider_->Value(), 10);
    Up({900, 340});
    MoveTo({100, 315});  // the drag ended with the release
    EXPECT_FLOAT_EQ(slider_->Value(), 10);
    EXPECT_EQ(seen_, (std::vector<float>{2.5f, 7.5f, 10}));
}

TEST_F(SliderTest, WholeNumbersRoundAndADisabledSliderDoesNotMove) {
    slider_->SetWholeNumbers(true);
    Down({222, 315});  // 3.05
    Up({222, 315});
    EXPECT_FLOAT_EQ(slider_->Value(), 3);
    slider_->SetInteractable(false);
    Down({400, 315});
    MoveTo({450, 315});
    Up({450, 315});
    EXPECT_FLOAT_EQ(slider_->Value(), 3);
}

// The toggle on its own.
using ToggleWidget = UiTest;

TEST_F(ToggleWidget, ToggleFlipsOnClickAndNotifiesOnlyWhenAsked) {
    Object* canvas = MakeCanvas(scene(), "ui");
    UiImage* box = MakeImage(scene(), canvas, "toggle", {100, 100, 40, 40}, Color::White());
    UiImage* mark = MakeImage(scene(), &box->GetObject(), "mark", {8, 8, 24, 24}, Color::Black());
    auto* toggle = box->GetObject().AddComponent<Toggle>(false);
    toggle->SetMark(mark);
    std::vector<bool> seen;
    toggle->SetOnValueChanged([&seen](bool on) { seen.push_back(on); });
    EXPECT_FALSE(mark->Enabled());

    t.driver->Click({110, 110});  // on the box, not the mark: both reach the toggle
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(mark->Enabled());
    t.driver->Click({120, 120});
    EXPECT_FALSE(toggle->IsOn());
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(mark->Enabled());

    nlohmann::json dump = engine().DumpScene();
    bool found = false;
    for (auto& o : dump["objects"])
        if (o["path"] == "ui/toggle") {
            found = true;
            EXPECT_EQ(o["value"], true);
            EXPECT_EQ(o["interactable"], true);
        }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace lumo::test
