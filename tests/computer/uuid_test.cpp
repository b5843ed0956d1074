/*
 * Draws 200 ids and checks the shape of each, character by character, before a set shows that none
 * came twice.
 */
#include <set>

#include <gtest/gtest.h>

#include "runtime/computer/support/uuid.h"

namespace computer {
namespace {

// Lower-case random version 4 ids, hyphenated 8-4-4-4-12, never repeating.
TEST(ComputerUuidTest, IdsAreLowerCaseVersionFourAndDistinct)
{
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = newUuid();
        // Must stop the test on failure, since the fixed positions read below need all 36
        // characters.
        ASSERT_EQ(id.size(), 36u) << id;
        for (std::size_t at = 0; at < id.size(); ++at) {
            if (at == 8 || at == 13 || at == 18 || at == 23)
                EXPECT_EQ(id[at], '-') << id;
            else
                EXPECT_NE(std::string("0123456789abcdef").find(id[at]), std::string::npos) << id;
        }
        EXPECT_EQ(id[14], '4') << id;
        // The variant bits are binary 10, which leaves 8, 9, a or b here.
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
}

} // namespace
} // namespace computer
