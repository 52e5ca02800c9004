/*
 * Finds the PNG by the pixel size in its name and decodes it; a missing, undecodable or wrongly
 * sized picture gives nullopt.
 */
#include "app/app_icon.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace lumo {

std::optional<engine::Image> LoadAppIcon(const std::filesystem::path& assetsRoot, int size) {
    if (assetsRoot.empty()) return std::nullopt;
    const std::filesystem::path path =
        assetsRoot / "icons" / ("lumo_" + std::to_string(size) + ".png");
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    std::optional<engine::Image> icon = engine::DecodeImage(bytes);
    // The picture must have the size its name claims: a 128x128 image in lumo_256.png is refused.
    if (!icon || icon->w != size || icon->h != size) return std::nullopt;
    return icon;
}

}  // namespace lumo
