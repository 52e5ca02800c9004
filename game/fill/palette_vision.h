#pragma once
// How far apart the fill palette's colours look to players who see colour differently. Each
// colour is simulated as a protanope, deuteranope or tritanope would see it (Machado, Oliveira
// and Fernandes 2009, at full severity, applied to linear sRGB) or as a grey of the same
// luminance, then compared in CIE L*a*b* by the CIE76 difference (plain Euclidean distance).
// CIE76 rather than CIEDE2000: CIEDE2000 shrinks lightness steps near black and white, so nine
// greys could never all stand 10 apart, while CIE76 greys differ exactly by their L*.

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace lumo::fill {

enum class Vision { Ordinary, Protan, Deutan, Tritan, Greyscale };
inline constexpr Vision kEveryVision[] = {Vision::Ordinary, Vision::Protan, Vision::Deutan,
                                          Vision::Tritan, Vision::Greyscale};

// "protan vision", "greyscale", ... for a finding's text.
std::string_view VisionName(Vision vision);

struct Lab {
    double l = 0, a = 0, b = 0;
};

// An sRGB colour (alpha ignored) in CIE L*a*b* under the D65 white.
Lab ToLab(engine::Color color);
// The colour as that vision sees it, still in sRGB.
engine::Color SeenAs(engine::Color color, Vision vision);
double DeltaE76(Lab first, Lab second);

// Two palette colours that look too alike under one vision.
struct ColourClash {
    Vision vision = Vision::Ordinary;
    int first = 0, second = 0;  // palette indices, first < second
    double deltaE = 0;
    bool operator==(const ColourClash&) const = default;
};

// Every pair of the given palette indices whose colours stand less than `minDeltaE` apart
// under any vision, by vision and then by index. An index the palette lacks is left out.
std::vector<ColourClash> ClashingColours(const std::vector<engine::Color>& colors,
                                         const std::vector<int>& indices, double minDeltaE);

// The smallest distance the palette's colours must keep under every vision.
inline constexpr double kMinPaletteDeltaE = 10;

}  // namespace lumo::fill
