#pragma once
// Screenshots: the current state drawn into the attached renderer and read back, exactly as a
// window would show it (letterbox included).

#include <filesystem>
#include <optional>

#include "engine/media/image.h"

namespace engine {

class Engine;

// Draws a frame now and returns its pixels; nullopt without a renderer or when reading fails.
std::optional<Image> CaptureFrame(Engine& engine);
// The same, written as a PNG. False when there is nothing to capture or the file cannot be written.
bool WriteScreenshot(Engine& engine, const std::filesystem::path& file);

}  // namespace engine
