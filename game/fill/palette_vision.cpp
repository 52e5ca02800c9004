/*
 * Finds palette colours that look alike by decoding them to linear light, applying a vision's
 * matrix or luminance, encoding the result back to sRGB and measuring distances in L*a*b*.
 * ClashingColours drives that path, calling SeenAs, ToLab and DeltaE76 in turn. SeenAs returns
 * encoded sRGB, so ToLab decodes its input again. The functions share only constants.
 */
#include "game/fill/palette_vision.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace lumo::fill {

namespace {

using Matrix = double[3][3];

// Machado et al. 2009, severity 1.0, on linear RGB.
constexpr Matrix kProtan = {{0.152286, 1.052583, -0.204868},
                            {0.114503, 0.786281, 0.099216},
                            {-0.003882, -0.048116, 1.051998}};
// As in the other two matrices, each row sums to 1 within rounding, so a grey comes out unchanged.
constexpr Matrix kDeutan = {{0.367322, 0.860646, -0.227968},
                            {0.280085, 0.672501, 0.047413},
                            {-0.011820, 0.042940, 0.968881}};
constexpr Matrix kTritan = {{1.255528, -0.076749, -0.178779},
                            {-0.078411, 0.930809, 0.147602},
                            {0.004733, 0.691367, 0.303900}};

double ToLinear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double ToEncoded(double linear) {
    // Matrix results can leave the range: pure red under kTritan gives red 1.255528 and green
    // -0.078411, which become 1 and 0 here.
    linear = std::clamp(linear, 0.0, 1.0);
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

double Luminance(double r, double g, double b) {
    return 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
}

double LabCurve(double t) {
    // The straight piece replaces the cube root near zero. At t = 0 it gives 16/116, so black gets
    // L* = 116 * 16/116 - 16 = 0.
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16) / 116;
}

}  // namespace

std::string_view VisionName(Vision vision) {
    switch (vision) {
        case Vision::Ordinary:
            return "ordinary vision";
        case Vision::Protan:
            return "protan vision";
        case Vision::Deutan:
            return "deutan vision";
        case Vision::Tritan:
            return "tritan vision";
        case Vision::Greyscale:
            return "greyscale";
    }
    return "ordinary vision";
}

Lab ToLab(engine::Color color) {
    const double r = ToLinear(color.r), g = ToLinear(color.g), b = ToLinear(color.b);
    // Dividing by the white point makes x, y and z all 1 for white, hence L* 100 with a* and b* 0.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = Luminance(r, g, b);
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

engine::Color SeenAs(engine::Color color, Vision vision) {
    const double in[3] = {ToLinear(color.r), ToLinear(color.g), ToLinear(color.b)};
    const Matrix* matrix = nullptr;
    switch (vision) {
        // Returned untouched, so ordinary vision takes no rounding from a decode and encode. The
        // colour-blind cases set the matrix that the loop below dereferences.
        case Vision::Ordinary:
            return color;
        case Vision::Greyscale: {
            const auto grey = static_cast<float>(ToEncoded(Luminance(in[0], in[1], in[2])));
            return {grey, grey, grey, color.a};
        }
        case Vision::Protan:
            matrix = &kProtan;
            break;
        case Vision::Deutan:
            matrix = &kDeutan;
            break;
        case Vision::Tritan:
            matrix = &kTritan;
            break;
    }
    float out[3];
    for (int row = 0; row < 3; ++row) {
        const double* m = (*matrix)[row];
        out[row] = static_cast<float>(ToEncoded(m[0] * in[0] + m[1] * in[1] + m[2] * in[2]));
    }
    return {out[0], out[1], out[2], color.a};
}

double DeltaE76(Lab first, Lab second) {
    return std::hypot(first.l - second.l, first.a - second.a, first.b - second.b);
}

std::vector<ColourClash> ClashingColours(const std::vector<engine::Color>& colors,
                                         const std::vector<int>& indices, double minDeltaE) {
    std::vector<int> known;
    // With five colours, indices {4, 1, 4, -1} reduce to {1, 4}. Sorting them afterwards is what
    // makes first less than second in each clash.
    for (int index : indices)
        if (index >= 0 && index < static_cast<int>(colors.size()) &&
            std::find(known.begin(), known.end(), index) == known.end())
            known.push_back(index);
    std::sort(known.begin(), known.end());
    std::vector<ColourClash> clashes;
    for (Vision vision : kEveryVision) {
        std::vector<Lab> seen;
        for (int index : known)
            seen.push_back(ToLab(SeenAs(colors[static_cast<std::size_t>(index)], vision)));
        // Starting j after i tests a pair once per vision, so one pair can be listed under several
        // visions. A distance of exactly minDeltaE is no clash.
        for (std::size_t i = 0; i < known.size(); ++i)
            for (std::size_t j = i + 1; j < known.size(); ++j)
                if (const double d = DeltaE76(seen[i], seen[j]); d < minDeltaE)
                    clashes.push_back({vision, known[i], known[j], d});
    }
    return clashes;
}

}  // namespace lumo::fill
