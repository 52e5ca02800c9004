#pragma once
// Tests that need real glyphs use the installed Noto Sans CJK. They skip only
// when the font file is genuinely missing; a file that exists but fails to
// load is a failure.

#include <gtest/gtest.h>

#include <optional>

#include "engine/text/font.h"

namespace engine {

class CjkFontFixture : public testing::Test {
  protected:
    void SetUp() override {
        const std::optional<std::filesystem::path> path = FindSystemCjkFont();
        if (!path) GTEST_SKIP() << "Noto Sans CJK is not installed";
        font_ = Font::FromFile(*path, kNotoSansCjkScFace);
        ASSERT_TRUE(font_.has_value()) << "could not load " << *path;
    }

    const Font& font() const { return *font_; }

  private:
    std::optional<Font> font_;
};

}  // namespace engine
