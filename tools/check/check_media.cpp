// Every picture and sound the catalogues and settings name loads the way the game loads it, and
// every picture decodes: the game checks a picture's file at load and decodes it when first
// drawn, so a file that passes the check and still does not decode is found here, not in play.

#include <fstream>
#include <iterator>
#include <set>

#include "game/config/asset_decoding.h"
#include "game/scene/scene_pictures.h"
#include "tools/check/passes.h"

namespace lumo::check {
namespace {

constexpr int kMixerRate = 48000;

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The decoder's own log line is the reason, without the file name the diagnostic already shows.
std::string Reason(engine::Log& log, std::size_t before, const std::string& file) {
    const auto& lines = log.Captured();
    std::string reason = lines.size() > before ? lines.back() : "cannot be decoded";
    if (auto at = reason.find(": " + file); at != std::string::npos)
        reason.erase(at, 2 + file.size());
    return reason;
}

}  // namespace

void CheckMedia(Content& content) {
    std::set<std::string> images, sounds;
    for (const Catalogue* c : {&content.backgrounds, &content.figures, &content.avatars})
        for (const auto& [key, entry] : *c)
            if (entry.file) images.insert(*entry.file);
    for (const auto& [key, entry] : content.sounds)
        if (entry.file) sounds.insert(*entry.file);
    for (const auto& chart : content.charts)
        if (!chart.music.empty()) sounds.insert(chart.music);
    for (std::string_view picture : kScenePictures) {
        if (auto file = content.FileOf(picture, engine::ResourceKind::Image)) {
            content.Refer(*file);
            images.insert(*file);
        } else {
            content.Out().Error(std::string(picture), 0,
                                "the game's scene shows this picture, and it is missing");
        }
    }

    engine::Log& log = content.GetLog();
    for (const std::string& file : images) {
        const std::size_t before = log.Captured().size();
        ImageRef picture = LoadCheckedImage(file, ReadBytes(content.Root() / file), log);
        std::string reason;
        if (picture && picture->Pixels(&reason).w <= 0)
            log.Write("image unreadable: " + file + " (" + reason + ")");
        if (!picture || picture->image.w <= 0)
            content.Out().Error(file, 0, Reason(log, before, file));
    }
    for (const std::string& file : sounds) {
        const std::size_t before = log.Captured().size();
        if (!DecodeLoadedClip(file, ReadBytes(content.Root() / file), kMixerRate, log))
            content.Out().Error(file, 0, Reason(log, before, file));
    }
}

}  // namespace lumo::check
