// When the window surface no longer holds the last frame drawn into it, so the next frame must be
// drawn whole at once: events that lose it, and a surface SDL made again (a new surface or new
// pixels), told from the one drawn into.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/sdl/window_surface_watch.h"
#include "tests/support/param_names.h"

namespace lumo::test {
namespace {

using engine::platform::WindowSurfaceWatch;
using Event = WindowSurfaceWatch::Event;

// Two surfaces and two pixel buffers, told apart only by their addresses.
int surfaces[2];
// Kept apart from the surfaces so that a case can change one address and leave the other: surface
// A with pixels B stands for a surface that stayed while its pixels were made again.
int pixels[2];
const void* const kSurfaceA = &surfaces[0];
const void* const kSurfaceB = &surfaces[1];
const void* const kPixelsA = &pixels[0];
const void* const kPixelsB = &pixels[1];

// One history and the question asked after it: `happen` runs on a new watch, then `Lost` is given
// `surfaceNow` and `pixelsNow` and must answer `lost`. Null for both means the window has no
// surface at that moment.
struct WatchCase {
    std::string name;
    std::function<void(WindowSurfaceWatch&)> happen;
    const void* surfaceNow = nullptr;
    const void* pixelsNow = nullptr;
    bool lost = false;
};
// GoogleTest finds this through the namespace of WatchCase, so it must stay in the same one; a
// failing case then prints its name.
void PrintTo(const WatchCase& c, std::ostream* os) {
    *os << c.name;
}

// The starting point most cases share. Its signature fits `happen`, so a case with no further
// events passes it as it is.
void DrawnIntoA(WindowSurfaceWatch& w) {
    w.DrawnWhole(kSurfaceA, kPixelsA);
}

class SurfaceWatch : public testing::TestWithParam<WatchCase> {};

TEST_P(SurfaceWatch, TellsWhenTheFrameMustBeDrawnWhole) {
    const WatchCase& c = GetParam();
    // Made anew for each case, so no draw or event carries over from another.
    WindowSurfaceWatch watch;
    c.happen(watch);
    EXPECT_EQ(watch.Lost(c.surfaceNow, c.pixelsNow), c.lost);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SurfaceWatch,
    testing::Values(
        WatchCase{"nothing drawn yet", [](WindowSurfaceWatch&) {}, kSurfaceA, kPixelsA, true},
        WatchCase{"drawn, the same surface", DrawnIntoA, kSurfaceA, kPixelsA, false},
        WatchCase{"drawn, then the size changed",
                  [](WindowSurfaceWatch& w) {
                      DrawnIntoA(w);
                      // The case asks about surface A and pixels A again, so the event alone must
                      // make the answer true.
                      w.OnWindowEvent(Event::SizeChanged);
                  },
                  kSurfaceA, kPixelsA, true},
        WatchCase{"drawn, then exposed",
                  [](WindowSurfaceWatch& w) {
                      DrawnIntoA(w);
                      w.OnWindowEvent(Event::Exposed);
                  },
                  kSurfaceA, kPixelsA, true},
        WatchCase{"drawn, then another window event",
                  [](WindowSurfaceWatch& w) {
                      DrawnIntoA(w);
                      // Same addresses and an event that loses nothing: the frame must still count
                      // as held.
                      w.OnWindowEvent(Event::Other);
                  },
                  kSurfaceA, kPixelsA, false},
        WatchCase{"exposed, then drawn whole again",
                  [](WindowSurfaceWatch& w) {
                      DrawnIntoA(w);
                      w.OnWindowEvent(Event::Exposed);
                      // The order matters: this second whole draw settles the loss, while an
                      // exposure after the last draw would leave it standing, as in the "drawn,
                      // then exposed" case.
                      DrawnIntoA(w);
                  },
                  kSurfaceA, kPixelsA, false},
        WatchCase{"drawn, a new surface without an event", DrawnIntoA, kSurfaceB, kPixelsB, true},
        WatchCase{"drawn, the surface's pixels made again", DrawnIntoA, kSurfaceA, kPixelsB, true},
        WatchCase{"drawn while there was no surface, still none",
                  [](WindowSurfaceWatch& w) { w.DrawnWhole(nullptr, nullptr); }, nullptr, nullptr,
                  false},
        WatchCase{"drawn while there was no surface, then one came",
                  [](WindowSurfaceWatch& w) { w.DrawnWhole(nullptr, nullptr); }, kSurfaceA,
                  kPixelsA, true}),
    ByCaseName{});

}  // namespace
}  // namespace lumo::test
