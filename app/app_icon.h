#pragma once
// The application icon shipped beside the content (icons/lumo_<size>.png, drawn by
// tools/make-pictures). A window sets it when it opens; without the file the desktop's default
// icon stays.

#include <filesystem>
#include <optional>

#include "engine/media/image.h"

namespace lumo {

// The size the window asks for: desktops scale it down for title bars and up to the switcher.
inline constexpr int kWindowIconSize = 256;

std::optional<engine::Image> LoadAppIcon(const std::filesystem::path& assetsRoot,
                                         int size = kWindowIconSize);

}  // namespace lumo
