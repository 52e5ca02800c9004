// Test names that can be found again: the name helper, and every parameterised test of this
// binary printing its case as words rather than raw bytes.

#include "tests/support/param_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace lumo::test {
namespace {

TEST(TestNames, TextBecomesOneCapitalisedWordPerRun) {
    EXPECT_EQ(TestNameOf("five lines, two taken"), "FiveLinesTwoTaken");
    // The apostrophe is skipped without ending the word, so the s after it stays lower case.
    EXPECT_EQ(TestNameOf("a second stream's serial"), "ASecondStreamsSerial");
    EXPECT_EQ(TestNameOf("CR LF parses like LF"), "CRLFParsesLikeLF");
    // The dot splits the text into "1" and "5s"; a digit has no capital, so they join as "15s".
    EXPECT_EQ(TestNameOf("1.5s"), "15s");
    EXPECT_EQ(TestNameOf("-- ;"), "Empty");
    EXPECT_EQ(TestNameOf(""), "Empty");
}

// Walks gtest's registry of the whole binary, so a suite added in any linked test file is checked
// too.
TEST(TestNames, NoParameterIsListedAsRawBytesAndNoNameRepeats) {
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    std::set<std::string> names;
    int parameterised = 0;
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& info = *suite.GetTestInfo(t);
            const std::string name = std::string(suite.name()) + "." + info.name();
            // insert reports false for a name already in the set, which fails the test.
            EXPECT_TRUE(names.insert(name).second) << name;
            // value_param() is null for tests that take no parameter.
            if (!info.value_param()) continue;
            ++parameterised;
            const std::string shown = info.value_param();
            // gtest's fallback printer writes this text for types it cannot print.
            EXPECT_EQ(shown.find("-byte object <"), std::string::npos)
                << name << " lists its case as bytes; give the case type a PrintTo";
        }
    }
    // Without this, a binary with no parameterised tests would pass unexamined.
    EXPECT_GT(parameterised, 0) << "the binary has parameterised tests to look at";
}

}  // namespace
}  // namespace lumo::test
