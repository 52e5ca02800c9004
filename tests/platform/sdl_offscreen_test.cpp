// Pixel checks follow the pixel-centre convention: pixel (i, j) covers the square from (i, j) to
// (i + 1, j + 1), and a shape colours it when the shape contains the centre (i + 0.5, j + 0.5).
// So a quad from (10, 10) to (30, 30) colours pixels 10..29 in both directions.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/sdl_renderer.h"

namespace engine::platform {
namespace {

// Channels are ints, so a failed check prints numbers where bytes would print as characters.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// Compares channel by channel, alpha included, for blended colours whose rounding may differ by a
// step.
bool Near(const Rgba& x, const Rgba& y, int tolerance) {
    return std::abs(x.r - y.r) <= tolerance && std::abs(x.g - y.g) <= tolerance &&
           std::abs(x.b - y.b) <= tolerance && std::abs(x.a - y.a) <= tolerance;
}

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kGrey{51, 102, 153, 255};  // the fixture's background, Color::Hex(0x336699)

// Two triangles covering an axis-aligned rectangle, with texture coordinates over the whole
// texture.
struct Quad {
    std::array<Vertex, 4> vertices;
    // Both triangles share the diagonal from vertex 0 to vertex 2, so the vertices must go round
    // the rectangle in order.
    static constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};

    // Corners run from the top left through the top right, with y growing downwards; (x1, y1) is
    // the far edge, not the last pixel.
    Quad(float x0, float y0, float x1, float y1, Color color = Color::White()) {
        vertices = {Vertex{x0, y0, 0, 0, color}, Vertex{x1, y0, 1, 0, color},
                    Vertex{x1, y1, 1, 1, color}, Vertex{x0, y1, 0, 1, color}};
    }
};

class SdlOffscreen : public ::testing::Test {
  protected:
    static constexpr int kSize = 64;

    // The frame is already begun when a test body starts, so tests can draw at once. A fatal
    // failure here keeps the body from running, so renderer_ needs no null check there.
    void SetUp() override {
        std::string error;
        renderer_ = SdlRenderer::Offscreen(kSize, kSize, error);
        ASSERT_NE(renderer_, nullptr) << error;
        renderer_->BeginFrame(Color::Hex(0x336699));
    }

    // Texture 0 means no texture: the quad is filled with its vertex colour alone.
    void Draw(const Quad& quad, TextureId texture = 0) {
        renderer_->DrawTriangles(texture, quad.vertices.data(), 4, Quad::kIndices.data(), 6);
    }

    // Ends the frame and reads it back, as a screenshot does.
    void Capture() {
        renderer_->Present();
        Size size;
        ASSERT_TRUE(renderer_->ReadPixels(pixels_, size));
        ASSERT_EQ(size, (Size{kSize, kSize}));
        ASSERT_EQ(pixels_.size(), static_cast<std::size_t>(kSize * kSize * 4));
    }

    // Rows are stored top to bottom without padding, four bytes a pixel: pixel (2, 1) starts at
    // byte (1 * 64 + 2) * 4 = 264. Capture must have run first, and coordinates must be within
    // 0..63.
    Rgba At(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
    }

    std::unique_ptr<SdlRenderer> renderer_;
    std::vector<std::uint8_t> pixels_;
};

TEST_F(SdlOffscreen, ClearFillsTheWholeOutput) {
    Capture();
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) ASSERT_EQ(At(x, y), kGrey) << x << "," << y;
    }
}

TEST_F(SdlOffscreen, ReportsItsSizeAndUsesTheSoftwareDriver) {
    std::string error;
    auto big = SdlRenderer::Offscreen(1280, 720, error);
    ASSERT_NE(big, nullptr) << error;
    EXPECT_EQ(big->OutputSize(), (Size{1280, 720}));
    EXPECT_EQ(big->DriverName(), "software");
    std::vector<std::uint8_t> rgba;
    Size size;
    big->BeginFrame(Color::Black());
    // Reading back works inside a frame too: nothing has been presented here.
    ASSERT_TRUE(big->ReadPixels(rgba, size));
    EXPECT_EQ(size, (Size{1280, 720}));
    EXPECT_EQ(rgba.size(), 1280u * 720u * 4u);
}

TEST_F(SdlOffscreen, RejectsAnEmptySize) {
    std::string error;
    // One zero side is enough to be refused, and the caller gets both a null pointer and a
    // message.
    EXPECT_EQ(SdlRenderer::Offscreen(0, 10, error), nullptr);
    EXPECT_FALSE(error.empty());
}

// A pixel and whether the shape or clip under test should colour it.
struct Probe {
    int x, y;
    bool inside;
};

TEST_F(SdlOffscreen, PlainQuadCoversThePixelsWhoseCentresItContains) {
    // Probes sit on both sides of each edge: the centre of pixel 29 is at 29.5 and inside, that of
    // pixel 30 at 30.5 and outside.
    Draw(Quad(10, 10, 30, 30, Color(1, 0, 0)));
    Capture();
    for (const Probe& p :
         {Probe{10, 10, true}, Probe{29, 29, true}, Probe{20, 20, true}, Probe{29, 10, true},
          Probe{10, 29, true}, Probe{9, 20, false}, Probe{30, 20, false}, Probe{20, 9, false},
          Probe{20, 30, false}, Probe{9, 9, false}, Probe{30, 30, false}}) {
        EXPECT_EQ(At(p.x, p.y), p.inside ? kRed : kGrey) << p.x << "," << p.y;
    }
}

TEST_F(SdlOffscreen, UnindexedVerticesDrawConsecutiveTriangles) {
    const Color blue(0, 0, 1);
    const std::array<Vertex, 6> list = {Vertex{4, 4, 0, 0, blue},   Vertex{20, 4, 0, 0, blue},
                                        Vertex{20, 20, 0, 0, blue}, Vertex{4, 4, 0, 0, blue},
                                        Vertex{20, 20, 0, 0, blue}, Vertex{4, 20, 0, 0, blue}};
    // With null indices the vertices are taken three at a time. Pixel (18, 5) lies in the first
    // triangle, (5, 18) in the second, and the centre of (12, 12) falls on their shared diagonal,
    // where no gap may show.
    renderer_->DrawTriangles(0, list.data(), 6, nullptr, 0);
    Capture();
    EXPECT_EQ(At(5, 18), kBlue);
    EXPECT_EQ(At(18, 5), kBlue);
    EXPECT_EQ(At(12, 12), kBlue);
    EXPECT_EQ(At(21, 12), kGrey);
}

TEST_F(SdlOffscreen, TextureDrawnOneToOneKeepsItsTexelsAndByteOrder) {
    // Every texel different, with distinct bytes per channel, so a swapped channel shows.
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 16; ++i) {
        // Red climbs by 16 while green falls from 255, so texel 1 is (16, 239, 40, 255); the
        // largest value, 15 * 16 = 240, still fits a byte.
        const auto v = static_cast<std::uint8_t>(i * 16);
        rgba.insert(rgba.end(), {v, static_cast<std::uint8_t>(255 - v), 40, 255});
    }
    const TextureId texture = renderer_->CreateTexture(4, 4, rgba.data());
    ASSERT_NE(texture, 0u);
    // Four texels over four pixels put each pixel centre on a texel centre, so even linear
    // sampling must return the exact bytes.
    Draw(Quad(8, 12, 12, 16), texture);
    Capture();
    for (int ty = 0; ty < 4; ++ty) {
        for (int tx = 0; tx < 4; ++tx) {
            const std::size_t i = static_cast<std::size_t>(ty * 4 + tx) * 4;
            const Rgba texel{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
            EXPECT_EQ(At(8 + tx, 12 + ty), texel) << tx << "," << ty;
        }
    }
    EXPECT_EQ(At(7, 12), kGrey);
    EXPECT_EQ(At(12, 15), kGrey);
}

TEST_F(SdlOffscreen, ScaledTextureIsSampledLinearly) {
    // Black and white texels stretched over 16 pixels: nearest sampling would give only the two
    // extremes, linear sampling ramps between them.
    const std::array<std::uint8_t, 8> texels = {0, 0, 0, 255, 255, 255, 255, 255};
    const TextureId texture = renderer_->CreateTexture(2, 1, texels.data());
    // Each texel spans 8 pixels, with centres at x = 4 and x = 12. Pixel 8 has its centre at 8.5,
    // which is 4.5 / 8 of the way across, so about 143. Outside the two centres the colour stays
    // at the extremes, as pixels 0 and 15 show.
    Draw(Quad(0, 0, 16, 4), texture);
    Capture();
    EXPECT_EQ(At(0, 1), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(15, 1), (Rgba{255, 255, 255, 255}));
    const int middle = At(8, 1).r;
    // The wide limits only rule out the two extremes, without fixing the sampler's exact rounding.
    EXPECT_GT(middle, 40);
    EXPECT_LT(middle, 215);
    EXPECT_LT(At(6, 1).r, At(9, 1).r);
}

TEST_F(SdlOffscreen, LoneTriangleCoversOnlyItsSide) {
    const Color red(1, 0, 0);
    // The slanted side is the line x + y = 32. The centre of (28, 1) sums to 30 and is inside;
    // that of (20, 20) sums to 41 and is outside, though within the bounding square.
    const std::array<Vertex, 3> triangle = {Vertex{0, 0, 0, 0, red}, Vertex{32, 0, 0, 0, red},
                                            Vertex{0, 32, 0, 0, red}};
    renderer_->DrawTriangles(0, triangle.data(), 3, nullptr, 0);
    Capture();
    EXPECT_EQ(At(2, 2), kRed);
    EXPECT_EQ(At(28, 1), kRed);
    EXPECT_EQ(At(1, 28), kRed);
    EXPECT_EQ(At(20, 20), kGrey);
    EXPECT_EQ(At(31, 31), kGrey);
}

TEST_F(SdlOffscreen, VertexColourTintsTheTexture) {
    const std::vector<std::uint8_t> white(8 * 8 * 4, 255);
    const TextureId texture = renderer_->CreateTexture(8, 8, white.data());
    // Texel and vertex colour are multiplied, so a white texture takes on the vertex colour
    // exactly.
    Draw(Quad(0, 0, 16, 16, Color(0, 1, 0)), texture);
    Capture();
    EXPECT_EQ(At(8, 8), kGreen);
}

TEST_F(SdlOffscreen, HalfAlphaBlendsStraightOverTheBackground) {
    // Beginning the frame again replaces the fixture's grey with blue, which makes the mixed
    // channels easy to work out.
    renderer_->BeginFrame(Color(0, 0, 1));
    Draw(Quad(0, 0, 32, 32, Color(1, 1, 1, 0.5f)));
    // Straight alpha in a texel: full red at half coverage.
    const std::array<std::uint8_t, 4> halfRed = {255, 0, 0, 128};
    const TextureId texture = renderer_->CreateTexture(1, 1, halfRed.data());
    // Alpha 128 / 255 is about 0.502, giving red 255 * 0.502 = 128 and blue 255 * 0.498 = 127.
    // Blending that took the texel as already multiplied by its alpha would leave red at 255.
    Draw(Quad(32, 32, 64, 64), texture);
    Capture();
    const Rgba mixedWhite = At(16, 16);
    EXPECT_TRUE(Near(mixedWhite, {128, 128, 255, 255}, 2)) << mixedWhite;
    const Rgba mixedRed = At(48, 48);
    EXPECT_TRUE(Near(mixedRed, {128, 0, 127, 255}, 2)) << mixedRed;
    EXPECT_EQ(At(48, 16), kBlue);
}

TEST_F(SdlOffscreen, ClipKeepsDrawingInsideItsRectangle) {
    // The rectangle is a position and a size, so it covers pixels 16..31 both ways.
    renderer_->SetClip({16, 16, 16, 16});
    Draw(Quad(0, 0, kSize, kSize, Color(1, 0, 0)));
    Capture();
    for (const Probe& p :
         {Probe{16, 16, true}, Probe{31, 31, true}, Probe{24, 24, true}, Probe{15, 20, false},
          Probe{32, 20, false}, Probe{20, 15, false}, Probe{20, 32, false}, Probe{0, 0, false}}) {
        EXPECT_EQ(At(p.x, p.y), p.inside ? kRed : kGrey) << p.x << "," << p.y;
    }
}

TEST_F(SdlOffscreen, ClipEdgesRoundToThePixelsWhoseCentresAreInside) {
    // 10.4 → 10 and 20.6 → 21: pixels 10..20 have their centres in [10.4, 20.6].
    renderer_->SetClip({10.4f, 10.4f, 10.2f, 10.2f});
    Draw(Quad(0, 0, kSize, kSize, Color(1, 0, 0)));
    Capture();
    EXPECT_EQ(At(10, 10), kRed);
    EXPECT_EQ(At(20, 20), kRed);
    EXPECT_EQ(At(9, 15), kGrey);
    EXPECT_EQ(At(21, 15), kGrey);
}

TEST_F(SdlOffscreen, EmptyClipRectangleRemovesTheClip) {
    // A real clip is set first, so that the empty one has something to remove.
    renderer_->SetClip({16, 16, 16, 16});
    renderer_->SetClip({0, 0, 0, 0});
    Draw(Quad(0, 0, kSize, kSize, Color(1, 0, 0)));
    Capture();
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(63, 63), kRed);
}

TEST_F(SdlOffscreen, ClipThinnerThanAPixelDrawsNothing) {
    // The clip runs from 10.1 to 10.4 and holds no pixel centre, so its width rounds to 0. That
    // must not be mistaken for the empty rectangle that removes the clip, which is why (0, 0) is
    // checked as well.
    renderer_->SetClip({10.1f, 10, 0.3f, 20});
    Draw(Quad(0, 0, kSize, kSize, Color(1, 0, 0)));
    Capture();
    EXPECT_EQ(At(10, 15), kGrey);
    EXPECT_EQ(At(0, 0), kGrey);
}

TEST_F(SdlOffscreen, NewFrameDropsTheClip) {
    renderer_->SetClip({16, 16, 4, 4});
    // The clip is not reset by hand; pixel (0, 0), outside the old rectangle, shows that beginning
    // a frame does it.
    renderer_->BeginFrame(Color::Hex(0x336699));
    Draw(Quad(0, 0, kSize, kSize, Color(1, 0, 0)));
    Capture();
    EXPECT_EQ(At(0, 0), kRed);
}

TEST_F(SdlOffscreen, UpdatedRegionShowsInTheNextDraw) {
    std::vector<std::uint8_t> red;
    for (int i = 0; i < 8 * 8; ++i) red.insert(red.end(), {255, 0, 0, 255});
    const TextureId texture = renderer_->CreateTexture(8, 8, red.data());
    // Drawn before the update but captured after it: a renderer that puts draws off must still
    // show this one with the texels it had at the call.
    Draw(Quad(0, 0, 8, 8), texture);

    std::vector<std::uint8_t> green;
    for (int i = 0; i < 2 * 3; ++i) green.insert(green.end(), {0, 255, 0, 255});
    // The region covers columns 4..5 and rows 5..7. It ends exactly at the texture's lower edge, 5
    // + 3 = 8, which is still within bounds.
    renderer_->UpdateTexture(texture, 4, 5, 2, 3, green.data());
    Draw(Quad(16, 0, 24, 8), texture);
    Capture();

    EXPECT_EQ(At(4, 5), kRed) << "the earlier draw keeps the old texels";
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool updated = x >= 4 && x < 6 && y >= 5 && y < 8;
            EXPECT_EQ(At(16 + x, y), updated ? kGreen : kRed) << x << "," << y;
        }
    }
}

TEST_F(SdlOffscreen, UpdateOutsideTheTextureIsIgnored) {
    std::vector<std::uint8_t> red;
    for (int i = 0; i < 4 * 4; ++i) red.insert(red.end(), {255, 0, 0, 255});
    const TextureId texture = renderer_->CreateTexture(4, 4, red.data());
    // The patch is white, whatever its name, so a single written texel would stand out against the
    // red.
    const std::vector<std::uint8_t> green(3 * 3 * 4, 255);
    // Columns 2..4 pass the last column, 3. The update is dropped whole, not cropped: cropping
    // would have whitened (3, 3).
    renderer_->UpdateTexture(texture, 2, 2, 3, 3, green.data());
    // A negative start is dropped in the same way; cropping would have whitened (0, 0).
    renderer_->UpdateTexture(texture, -1, 0, 2, 2, green.data());
    Draw(Quad(0, 0, 4, 4), texture);
    Capture();
    EXPECT_EQ(At(3, 3), kRed);
    EXPECT_EQ(At(0, 0), kRed);
}

TEST_F(SdlOffscreen, UnknownOrDestroyedTextureDrawsNothing) {
    const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
    const TextureId texture = renderer_->CreateTexture(4, 4, white.data());
    renderer_->DestroyTexture(texture);
    // The quads are white, so falling back to an untextured fill would show up against the grey.
    Draw(Quad(0, 0, 32, 32), texture);
    Draw(Quad(32, 32, 64, 64), 12345);
    Capture();
    EXPECT_EQ(At(10, 10), kGrey);
    EXPECT_EQ(At(40, 40), kGrey);
}

TEST_F(SdlOffscreen, TexturesGetDistinctNonZeroIds) {
    const std::vector<std::uint8_t> white(4, 255);
    const TextureId a = renderer_->CreateTexture(1, 1, white.data());
    const TextureId b = renderer_->CreateTexture(1, 1, white.data());
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    // A size with no pixels yields 0, the id that is never given to a real texture and that draws
    // untextured.
    EXPECT_EQ(renderer_->CreateTexture(0, 4, white.data()), 0u);
}

}  // namespace
}  // namespace engine::platform
