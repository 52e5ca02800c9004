// The window's icon comes from the bundled content; a folder without one leaves the default.

#include "app/app_icon.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_engine.h"

namespace lumo {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(LUMO_SOURCE_DIR) / "assets";

TEST(AppIcon, EveryBundledSizeDecodesAtItsSize) {
    for (int size : {32, 48, 64, 128, 256, 512}) {
        std::optional<engine::Image> icon = LoadAppIcon(kAssets, size);
        ASSERT_TRUE(icon) << size;
        // Opaque in the middle (the lantern), see-through in the corner (the rounded square).
        const auto at = [&](int x, int y) {
            return icon->rgba[static_cast<std::size_t>((y * icon->w + x) * 4 + 3)];
        };
        EXPECT_EQ(at(size / 2, size / 2), 255) << size;
        EXPECT_EQ(at(0, 0), 0) << size;
    }
}

TEST(AppIcon, MissingDamagedOrWrongSizedIsNone) {
    test::TempDir root;
    EXPECT_FALSE(LoadAppIcon(root.Path()));
    root.Write("icons/lumo_256.png", "not a picture");
    EXPECT_FALSE(LoadAppIcon(root.Path()));
    std::filesystem::copy_file(kAssets / "icons/lumo_32.png", root / "icons/lumo_64.png");
    EXPECT_FALSE(LoadAppIcon(root.Path(), 64)) << "a 32 pixel file named as the 64 one";
    EXPECT_FALSE(LoadAppIcon({}));
}

}  // namespace
}  // namespace lumo
