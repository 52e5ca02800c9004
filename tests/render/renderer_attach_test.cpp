// A renderer attached after the first frames, or attached again because it lost every texture (a
// browser page's drawing context can be taken away and given back), is given every picture and
// glyph page it draws with: text and pictures come back on its first frame.

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "tests/render/recording_renderer.h"
#include "tests/ui/ui_fixture.h"

namespace lumo::test {
namespace {

using namespace engine;

class RendererAttach : public UiTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        engine().AttachRenderer(&first_);
        Object* canvas = MakeCanvas(scene(), "ui");
        MakeLabel(scene(), canvas, "label", {100, 100, 400, 100}, "你好");
        engine().Render();
    }

    RecordingRenderer first_;
    RecordingRenderer second_;
};

TEST_P(RendererAttach, TheNextFrameUploadsEverythingItDrawsWith) {
    ASSERT_GT(first_.created, 0) << "the label's glyph page was never made";
    const bool sameRendererAgain = GetParam();
    RecordingRenderer& next = sameRendererAgain ? first_ : second_;
    // The first renderer's ids are left behind; new ones are told apart by where they start.
    const platform::TextureId firstNew = 1000;
    next.next = firstNew;
    const int createdBefore = next.created;
    if (sameRendererAgain) engine().AttachRenderer(nullptr);
    engine().AttachRenderer(&next);
    ASSERT_TRUE(engine().NeedsRedraw());
    engine().Render();

    EXPECT_GT(next.created, createdBefore);
    int textured = 0;
    for (const RecordingRenderer::Draw& d : next.draws) {
        EXPECT_FALSE(d.texture != 0 && d.texture < firstNew)
            << "a draw with texture " << d.texture << " from before the renderer was attached";
        if (d.texture >= firstNew) ++textured;
    }
    EXPECT_GT(textured, 0) << "the label was drawn without its glyph page";
}

INSTANTIATE_TEST_SUITE_P(Renderers, RendererAttach, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "SameRendererAgain"
                                                           : "AnotherRenderer");
                         });

}  // namespace
}  // namespace lumo::test
