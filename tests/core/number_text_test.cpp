#include "engine/core/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <string>
#include <system_error>

#include "tests/core/number_text_cases.h"

namespace {

TEST(NumberTextTest, ReadsTheTableOfTexts) {
    for (const number_text_cases::Case& c : number_text_cases::kCases)
        EXPECT_EQ(number_text_cases::Mismatch(c), "") << "text \"" << c.text << "\"";
}

template <class T>
std::optional<T> WholeFromChars(const std::string& text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Texts built from the characters numbers are made of, in every order, must read exactly as the
// standard library's own reader reads them on this build.
TEST(NumberTextTest, AgreesWithFromCharsOnGeneratedTexts) {
    const std::string pieces[] = {"0",   "1", "5", "9", ".", "-",  "+",   "e",  "E",  "inf",
                                  "nan", "(", ")", "x", " ", "00", "308", "39", "45", "324"};
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> length(0, 7);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    int compared = 0;
    for (int i = 0; i < 40000; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n) text += pieces[piece(random)];
        const number_text_cases::Case want{text, WholeFromChars<double>(text),
                                           WholeFromChars<float>(text)};
        ASSERT_EQ(number_text_cases::Mismatch(want), "") << "text \"" << text << "\"";
        if (want.asDouble) ++compared;
    }
    // The generator must reach accepted numbers, not only refusals.
    EXPECT_GT(compared, 1000);
}

}  // namespace
