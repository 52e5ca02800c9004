#pragma once
// Tests that need real glyphs use the game's bundled font cut, so they run the same on every
// machine; the characters they draw are ones the game's texts use. The font is part of the
// repository, so a font that is missing or fails to load is a failure, never a skip.

#include <gtest/gtest.h>

#include <optional>

#include "engine/text/font.h"
#include "tests/support/test_engine.h"

namespace engine {

class BundledFontFixture : public testing::Test {
  protected:
    void SetUp() override {
        font_ = Font::FromFile(lumo::test::BundledFontFile());
        ASSERT_TRUE(font_.has_value()) << "could not load " << lumo::test::BundledFontFile();
    }

    const Font& font() const { return *font_; }

  private:
    std::optional<Font> font_;
};

}  // namespace engine
