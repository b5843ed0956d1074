/*
 * Checks that the PEM reader returns well-formed blocks in text order, drops broken ones without
 * losing the good ones after them, and stops at a fixed number of blocks. The timing tests feed it
 * long runs of BEGIN lines, where a search restarted for every line would take quadratic time.
 */
#include "fixture_input.h"
#include "internal/update/pem_blocks.h"

#include <gtest/gtest.h>

namespace updater {
namespace {

std::string block(const std::string& type, const std::string& base64)
{
    return "-----BEGIN " + type + "-----\n" + base64 + "\n-----END " + type + "-----\n";
}

TEST(UpdaterPemBlocksTest, ReadsBlocksInOrderAndSkipsBrokenOnes)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> types;
    };
    // Header lines up to the blank line are not part of the base64, and the body may mix line
    // endings. In end_shares_dashes the next BEGIN follows END on the same line and B has an empty
    // body, yet both count. A type may not run over a line break.
    for (const Case& c : {
             Case{"two", block("CERTIFICATE", "AAEC") + "junk\n" + block("PRIVATE KEY", "AAEC"), {"CERTIFICATE", "PRIVATE KEY"}},
             Case{"headers", "-----BEGIN X-----\nProc-Type: 4,ENCRYPTED\n\nAA\r\nEC\n-----END X-----", {"X"}},
             Case{"unterminated_then_good", "-----BEGIN A-----\nAAEC\n" + block("B", "AAEC"), {"B"}},
             Case{"bad_base64_then_good", block("A", "A*EC") + block("B", "AAEC"), {"B"}},
             Case{"end_shares_dashes", "-----BEGIN A-----\nAAEC\n-----END A----------BEGIN B-----\n-----END B-----", {"A", "B"}},
             Case{"type_over_lines", "-----BEGIN A\nB-----\nAAEC\n-----END A\nB-----", {}},
         }) {
        std::vector<std::string> types;
        for (const auto& b : decodePemBlocks(c.text))
            types.push_back(b.type);
        EXPECT_EQ(types, c.types) << c.name;
    }
}

TEST(UpdaterPemBlocksTest, StopsAfterTwoHundredFiftySixBlocks)
{
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += block("CERTIFICATE", "AAEC");
    EXPECT_EQ(decodePemBlocks(text).size(), 256u);
}

// A chain of BEGIN lines without END lines is read before any signature is checked: reading it
// must not rescan the rest of the text for every BEGIN line.
TEST(UpdaterPemBlocksTest, RepeatedBeginLinesCostLinearTime)
{
    // The first byte of the fixture is not part of the PEM text.
    const std::string found = testing::fixtureInput("pem-begin-lines-128k.bin.gz").substr(1);
    std::string text;
    for (int i = 0; i < 4; ++i)
        text += found;
    std::vector<PemBlock> blocks;
    const double seconds = testing::secondsFor([&] { blocks = decodePemBlocks(text); });
    EXPECT_TRUE(blocks.empty());
    EXPECT_LT(seconds, 2.0) << text.size() << " bytes";
    std::string oneLine;
    // Gives a single line of 40000 × 12 = 480000 bytes.
    for (int i = 0; i < 40000; ++i)
        oneLine += "-----BEGIN A";
    EXPECT_LT(testing::secondsFor([&] { blocks = decodePemBlocks(oneLine); }), 2.0) << "without line breaks";
}

} // namespace
} // namespace updater
