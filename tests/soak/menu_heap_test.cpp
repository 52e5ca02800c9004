// What the game holds on the heap with the menu up on the bundled content, headless: the figure
// a phone pays before anything is played. Music is kept as its files' bytes, and so are the
// catalogue pictures until they are first drawn, so neither costs much; the line printed says
// how much each takes.

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <set>

#include "game/config/setting_stores.h"
#include "game/config/sfx_config.h"
#include "game/config/texture_config.h"
#include "tests/support/game_run.h"

namespace {

double Mebibytes(double bytes) {
    return bytes / (1024.0 * 1024.0);
}

std::size_t LiveHeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

TEST(MenuHeap, BundledContentAtTheMenuStaysSmall) {
    const std::size_t before = LiveHeapBytes();  // the test program's own, not the game's
    lumo::test::GameRun run({}, std::filesystem::path(LUMO_SOURCE_DIR) / "assets");
    run.Boot();
    run.Seconds(3);  // the menu's music plays, its show animations are over
    const std::size_t heap = LiveHeapBytes() - before;

    std::set<const engine::AudioClip*> clips;
    for (const auto& [key, clip] : lumo::SFXConfig::sfx) clips.insert(clip.get());
    for (const lumo::ClipRef* clip :
         {&lumo::MusicGameConfig::class_1_music, &lumo::MusicGameConfig::class_2_music,
          &lumo::MusicGameConfig::dialogue_music})
        clips.insert(clip->get());
    std::size_t music = 0, effects = 0;
    for (const engine::AudioClip* clip : clips) {
        if (!clip) continue;
        (clip->IsStreamed() ? music : effects) += clip->HeldBytes();
    }
    std::size_t pictures = 0, decodedPictures = 0;
    for (const auto* catalogue :
         {&lumo::TextureConfig::figures, &lumo::TextureConfig::bgs, &lumo::TextureConfig::avatars})
        for (const auto& [key, image] : *catalogue) {
            if (!image) continue;
            pictures += image->encoded.size() + image->image.rgba.size();
            if (image->image.w > 0) ++decodedPictures;
        }
    std::printf(
        "menu heap: %.1f MiB live; of it music %.1f MiB (kept encoded), effects %.1f MiB, "
        "catalogue pictures %.1f MiB (kept encoded)\n",
        Mebibytes(static_cast<double>(heap)), Mebibytes(static_cast<double>(music)),
        Mebibytes(static_cast<double>(effects)), Mebibytes(static_cast<double>(pictures)));
    // The menu shows no catalogue picture, and nothing is drawn headless.
    EXPECT_EQ(decodedPictures, 0u);
    // Decoded, the bundled music alone took over 100 MB; kept encoded, every sound together
    // stays within a few megabytes.
    EXPECT_LE(music + effects, 12u * 1024 * 1024);
#ifndef LUMO_SANITIZE
    // The sanitizers' allocator is not the one mallinfo2 reports on. What a phone can spare for
    // the game at its menu: the catalogue pictures decoded at load took 27 MB of it alone.
    EXPECT_LE(heap, 30u * 1024 * 1024);
#endif
}

}  // namespace
