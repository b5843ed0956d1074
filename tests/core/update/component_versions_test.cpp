/*
 * Checks how component versions are ordered and how they are read from a program's output or a
 * status reply. Comparing and reading output give an empty optional for text they cannot parse,
 * whereas reading a status falls back to a fixed version.
 */
#include "core/update/component_versions.h"

#include <QJsonObject>

#include <gtest/gtest.h>

TEST(CompareSemanticVersions, OrdersAsSemanticVersioningSays)
{
    struct Case {
        const char* a;
        const char* b;
        // The sign of the comparison, or empty when either side is no valid version.
        std::optional<int> expected;
    };
    // Numeric parts compare as numbers, so 1.10.0 is above 1.9.9 and beta.11 above beta.2, the
    // reverse of text order. A leading zero, a missing part or a number of twenty digits makes the
    // version invalid.
    const Case cases[] = {
        {"1.2.3", " v1.2.3+build.5 ", 0},
        {"1.0.0-rc.1", "1.0.0", -1},
        {"1.0.0", "1.0.0-rc.1", 1},
        {"1.0.0-alpha.1", "1.0.0-alpha.beta", -1},
        {"1.0.0-alpha", "1.0.0-alpha.1", -1},
        {"1.0.0-beta.11", "1.0.0-beta.2", 1},
        {"1.0.0-Beta", "1.0.0-alpha", -1},  // code-unit order: upper case sorts first
        {"1.10.0", "1.9.9", 1},
        {"2.0.0", "10.0.0", -1},
        {"01.0.0", "1.0.0", std::nullopt},
        {"1.0", "1.0.0", std::nullopt},
        {"1.0.0", "x", std::nullopt},
        {"99999999999999999999.0.0", "1.0.0", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tolvane::compareSemanticVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    }
}

TEST(ComponentVersions, ReadsVersionsFromOutputAndStatus)
{
    EXPECT_EQ(tolvane::nodeAgentVersionFromOutput("  Node Agent v1.4.2 (darwin)\n"), QStringLiteral("1.4.2"));
    EXPECT_EQ(tolvane::updaterVersionFromOutput("Brivanta Updater v0.9.0"), QStringLiteral("0.9.0"));
    EXPECT_FALSE(tolvane::nodeAgentVersionFromOutput("Node Agent v"));
    EXPECT_FALSE(tolvane::updaterVersionFromOutput("updater 1.0"));

    // The spaces are kept: the text is trimmed only to decide whether it is blank.
    EXPECT_EQ(tolvane::installedVersionFromStatus(QJsonObject{{"product_version", " 2.0.0 "}}), " 2.0.0 ");
    EXPECT_EQ(tolvane::installedVersionFromStatus(QJsonObject{{"product_version", "  "}}), "1.0.11");
    EXPECT_EQ(tolvane::installedVersionFromStatus(QJsonValue(3)), "1.0.11");
}
