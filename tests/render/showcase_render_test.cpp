// The showcase drawn headless into the software renderer, checked by its pixels: where text
// lands, how a disabled button looks, and the letterbox.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/audio/mixer.h"
#include "engine/engine.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/render/frame_capture.h"
#include "engine/text/line_break.h"
#include "engine/text/utf8.h"
#include "engine/ui/font_service.h"
#include "engine/ui/label.h"
#include "tests/render/showcase_scene.h"
#include "tests/support/test_engine.h"

namespace lumo::test {
namespace {

using namespace engine;
using L = ShowcaseLayout;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// Pixels lie row by row with four bytes each, so pixel (10, 2) of a 1280 wide image starts at byte
// (2 * 1280 + 10) * 4 = 10280. The alpha byte is dropped. Nothing checks the range: x and y must
// lie inside the image.
Rgb At(const Image& image, int x, int y) {
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.w + x) * 4];
    return {p[0], p[1], p[2]};
}

// Adding 0.5 before the cast rounds to the nearest byte instead of down: a channel of 0.5 gives
// 127.5 + 0.5 = 128. Channels are expected within 0 to 1, as nothing clamps them.
Rgb Bytes(Color c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}

// The sum of the three channel differences, from 0 to 765. A limit of 3 in the tests therefore
// leaves room for a rounding step of one in each channel.
int Distance(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Tests the pixel's centre, not its corner: a rectangle from x = 60 that is 360 wide holds pixels
// 60 to 419, since 419.5 is within 420 and 420.5 is not. The margin grows all four sides.
bool Inside(const Rect& r, int x, int y, float margin = 0) {
    return x + 0.5f >= r.x - margin && x + 0.5f <= r.x + r.w + margin && y + 0.5f >= r.y - margin &&
           y + 0.5f <= r.y + r.h + margin;
}

class ShowcaseRender : public ::testing::Test {
  protected:
    // The renderer is attached before the scene is loaded, and two steps run before a test looks
    // at anything. A fatal failure here keeps the test body from running, so tests may use
    // renderer_ without checking it.
    void SetUp() override {
        renderer_ = Offscreen(1280, 720);
        ASSERT_NE(renderer_, nullptr);
        t.engine->AttachRenderer(renderer_.get());
        t.engine->LoadScene(BuildShowcaseScene);
        t.Step(2);
    }
    static std::unique_ptr<platform::SdlRenderer> Offscreen(int w, int h) {
        std::string error;
        auto r = platform::SdlRenderer::Offscreen(w, h, error);
        EXPECT_NE(r, nullptr) << error;
        return r;
    }
    // Draws the current state without stepping the engine, so two captures in a row show the same
    // moment. A failed capture is reported and gives an empty image, which has no pixels for At to
    // read.
    Image Capture() {
        std::optional<Image> image = CaptureFrame(*t.engine);
        EXPECT_TRUE(image.has_value());
        return image ? *image : Image{};
    }
    bool HasFont() { return t.engine->Fonts().GetFont() != nullptr; }

    TestEngine t;
    std::unique_ptr<platform::SdlRenderer> renderer_;
};

// Sorts the panel's pixels into three groups: inside the label's rectangle, where differing pixels
// count as ink; within 3 pixels around it, which are ignored; and the rest, where a differing
// pixel has strayed unless it belongs to the icon.
TEST_F(ShowcaseRender, WrappedTextInksOnlyItsOwnRectangle) {
    if (!HasFont()) GTEST_SKIP() << "no CJK font installed";
    Image image = Capture();
    ASSERT_EQ(image.w, 1280);
    const Rgb panel = Bytes(L::kPanel);
    // The icon on the panel, 32 x 32 shown at twice its size from its top-left corner.
    const Rect icon{490, 130, 64, 64};
    int inked = 0, strayed = 0;
    // The minimum starts far too large, so the first inked pixel sets it. The right and bottom
    // edges are kept apart as x + 1 and y + 1, the far side of the pixel, so subtracting gives a
    // true height.
    Rect ink{1e9f, 1e9f, 0, 0};
    float inkRight = 0, inkBottom = 0;
    for (int y = static_cast<int>(L::kPanelRect.y); y < L::kPanelRect.y + L::kPanelRect.h; ++y)
        for (int x = static_cast<int>(L::kPanelRect.x); x < L::kPanelRect.x + L::kPanelRect.w;
             ++x) {
            // The text colour 0xffe9a8 is 213 + 175 + 76 = 464 away from the panel's, so a limit
            // of 30 counts all but the faintest edge pixels as ink. Outside the label the limit is
            // 3, to notice even faint marks.
            const bool isInk = Distance(At(image, x, y), panel) > 30;
            if (Inside(L::kWrappedRect, x, y)) {
                if (!isInk) continue;
                ++inked;
                ink.x = std::min(ink.x, static_cast<float>(x));
                ink.y = std::min(ink.y, static_cast<float>(y));
                inkRight = std::max(inkRight, x + 1.0f);
                inkBottom = std::max(inkBottom, y + 1.0f);
            } else if (!Inside(L::kWrappedRect, x, y, 3) && !Inside(icon, x, y, 2) &&
                       Distance(At(image, x, y), panel) > 3) {
                ++strayed;
            }
        }
    EXPECT_GT(inked, 2000);
    EXPECT_EQ(strayed, 0);
    // The text wrapped: its ink spans several lines and stays within the width.
    EXPECT_GT(inkBottom - ink.y, 2 * 28);
    EXPECT_LE(inkRight, L::kWrappedRect.x + L::kWrappedRect.w + 1);

    auto* label = t.scene().Find("ui/panel/wrapped")->GetComponent<Label>();
    const TextLayout* layout = label->Layout();
    ASSERT_NE(layout, nullptr);
    // With fewer lines the loop below would have almost no wrapped line starts to check.
    ASSERT_GE(layout->LineCount(), 3u);
    // A line's begin counts characters of the decoded text, not UTF-8 bytes. These Chinese
    // characters take three bytes each, so indexing the label's own string would land in the wrong
    // place.
    std::u32string text = DecodeUtf8(label->Text());
    for (const TextLine& line : layout->lines) {
        ASSERT_LT(line.begin, text.size());
        EXPECT_FALSE(IsLineStartForbidden(text[line.begin]))
            << "a line starts with " << EncodeUtf8(std::u32string(1, text[line.begin]));
    }
}

TEST_F(ShowcaseRender, TheDisabledButtonLooksDisabled) {
    Image image = Capture();
    // Away from the centred text, on the buttons' own colour.
    Rgb ok = At(image, static_cast<int>(L::kOkRect.x) + 10, static_cast<int>(L::kOkRect.y) + 10);
    // Both buttons are built with the same colour and sampled at the same offset, here (270, 430)
    // against (50, 430), so a difference comes from the interactable flag.
    Rgb off = At(image, static_cast<int>(L::kOffRect.x) + 10, static_cast<int>(L::kOffRect.y) + 10);
    EXPECT_LE(Distance(ok, Bytes(Color::Hex(0x3aa55d))), 3);
    EXPECT_GT(Distance(ok, off), 100);
    EXPECT_LT(off.r + off.g + off.b, ok.r + ok.g + ok.b);
}

TEST_F(ShowcaseRender, ASquareOutputIsLetterboxedWithBlackBars) {
    auto square = Offscreen(1000, 1000);
    ASSERT_NE(square, nullptr);
    t.engine->AttachRenderer(square.get());
    Image image = Capture();
    ASSERT_EQ(image.w, 1000);
    ASSERT_EQ(image.h, 1000);
    // The layout shows at 1000 x 562.5 from y = 218.75: rows 219 to 780 hold it.
    int lit = 0;
    for (int y = 0; y < 1000; ++y) {
        // A row belongs to the picture when its centre does: 218.5 lies above the top edge at
        // 218.75, and 781.5 lies below the bottom edge at 218.75 + 562.5 = 781.25.
        const bool bar = y < 219 || y > 780;
        for (int x = 0; x < 1000; x += 7) {
            Rgb c = At(image, x, y);
            if (bar)
                ASSERT_EQ(c.r + c.g + c.b, 0) << "bar pixel " << x << ", " << y;
            else if (c.r + c.g + c.b > 0)
                ++lit;
        }
    }
    // Every seventh column gives 143 samples a row, about 80,000 over the 562 rows. The limit
    // works out at 70812, so some black pixels in the picture are tolerated but a missing part is
    // not.
    EXPECT_GT(lit, 140 * 562 * 9 / 10);
    // Left edge, mid height: the camera's background, nothing in front of it.
    EXPECT_LE(Distance(At(image, 3, 500), Bytes(L::kBackground)), 3);
    EXPECT_LE(Distance(At(image, 3, 219), Bytes(L::kBackground)), 3);
    if (const char* keep = std::getenv("LUMO_SHOWCASE_PNG")) {
        // The suffix keeps this picture from overwriting the one that the screenshot test writes
        // under the plain name.
        EXPECT_TRUE(WritePng(std::string(keep) + ".square.png", image));
    }
}

TEST_F(ShowcaseRender, ScreenshotsWriteWhatTheFrameShows) {
    t.driver->SetScreenshotter(
        [this](const std::filesystem::path& file) { return WriteScreenshot(*t.engine, file); });
    const auto file = t.temp / "shot.png";
    ASSERT_TRUE(t.driver->Screenshot(file));
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::optional<Image> decoded = DecodeImage(bytes);
    ASSERT_TRUE(decoded.has_value());
    // No step runs between the screenshot and this capture. One would move the bouncing ball and
    // make the two images differ.
    EXPECT_EQ(*decoded, Capture());
    // Set LUMO_SHOWCASE_PNG to keep a copy to look at.
    if (const char* keep = std::getenv("LUMO_SHOWCASE_PNG")) {
        EXPECT_TRUE(t.driver->Screenshot(keep));
    }
}

TEST_F(ShowcaseRender, ItsWidgetsSoundAndTweenAreAlive) {
    nlohmann::json dump = t.engine->DumpScene();
    std::map<std::string, nlohmann::json> byPath;
    // Indexed by path, so the checks don't depend on the order of the dump. A path that is absent
    // yields a null value, which fails its comparison.
    for (auto& o : dump["objects"]) byPath[o["path"]] = o;
    EXPECT_EQ(byPath["ui/panel/wrapped"]["text"], L::kWrappedText);
    EXPECT_EQ(byPath["ui/ok"]["interactable"], true);
    EXPECT_EQ(byPath["ui/off"]["interactable"], false);
    EXPECT_NEAR(byPath["ui/slider"]["value"].get<float>(), 0.35f, 1e-6);
    EXPECT_EQ(byPath["ui/toggle"]["value"], true);
    EXPECT_EQ(byPath["ball"]["image"], "showcase/ball");
    EXPECT_EQ(byPath["ui/panel/icon"]["image"], "showcase/ball");
    EXPECT_EQ(byPath["ui/scroll/content/item3/text"]["text"], "条目 3：滚动列表中的一行");
    EXPECT_EQ(byPath["overlay/toast"]["color"][3], 0.6f);

    // The tone loops, so its voice is still active however many frames have run.
    EXPECT_GE(t.engine->GetMixer().ActiveVoices(), 1);
    Vec3 before = t.scene().Find("ball")->LocalPosition();
    t.Step(10);
    EXPECT_NE(t.scene().Find("ball")->LocalPosition(), before);
    EXPECT_TRUE(t.engine->NeedsRedraw());
}

}  // namespace
}  // namespace lumo::test
