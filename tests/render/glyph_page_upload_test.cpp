// How the glyph pages reach the renderer: a page is made once, when it first holds glyphs, and
// later glyphs only update the part that changed.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/label.h"
#include "tests/render/recording_renderer.h"
#include "tests/ui/ui_fixture.h"

namespace lumo::test {
namespace {

using namespace engine;

class GlyphPageUpload : public UiTest {
  protected:
    void SetUp() override { engine().AttachRenderer(&renderer_); }
    RecordingRenderer renderer_;
};

TEST_F(GlyphPageUpload, ANewPageIsMadeOnceAndLaterGlyphsOnlyUpdateIt) {
    Object* canvas = MakeCanvas(scene(), "ui");
    Label* label = MakeLabel(scene(), canvas, "label", {100, 100, 400, 100}, "加载中");
    engine().Render();
    EXPECT_EQ(renderer_.created, 1) << "the first frame's glyphs are on one page, made once";
    EXPECT_EQ(renderer_.destroyed, 0);
    const int updatedBefore = renderer_.updated;

    label->SetText("你好");
    engine().Render();
    EXPECT_EQ(renderer_.created, 1) << "no new page for two more glyphs";
    EXPECT_EQ(renderer_.destroyed, 0);
    EXPECT_GT(renderer_.updated, updatedBefore) << "the new glyphs reach the page";
}

}  // namespace
}  // namespace lumo::test
