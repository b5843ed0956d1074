/*
 * Pins how typed page ranges are read: parse() drops the pieces it cannot read, isValidSelection()
 * refuses a text that has any, and resolveIndices() turns 1-based ranges into 0-based indices.
 */
#include "features/document_tools/services/pdf/pdf_models.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(PageRangeTest, ParseKeepsWhatReadsInTypedOrder)
{
    struct Case {
        const char* text;
        QList<PageRange> expected;
    };
    const std::vector<Case> cases = {
        {"1-2-3, x, 4", {{4, 4}}},
        {" 7 , 2 - 5,5-3", {{7, 7}, {2, 5}, {5, 3}}},
        {"1,,3,", {{1, 1}, {3, 3}}},
        {"-3, 4-", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageRange::parse(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
}

TEST(PageRangeTest, ResolveGivesUniqueIndicesInDocumentOrder)
{
    EXPECT_EQ(PageRange::resolveIndices({}, 4), (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(PageRange::resolveIndices({{1, 2}}, 0), QList<int>{});
    // The ranges overlap at page 2, which appears once, and the order typed is lost: pages 1, 2, 3
    // become 0, 1, 2.
    EXPECT_EQ(PageRange::resolveIndices({{2, 3}, {1, 2}}, 5), (QList<int>{0, 1, 2}));
    EXPECT_EQ(PageRange::resolveIndices({{5, 3}}, 10), (QList<int>{2, 3, 4}));
    // Ranges are cut to the document: of 9 to 12 in ten pages, 9 and 10 remain.
    EXPECT_EQ(PageRange::resolveIndices({{0, 2}, {9, 12}}, 10), (QList<int>{0, 1, 8, 9}));
    EXPECT_EQ(PageRange::resolveIndices({{11, 14}}, 10), QList<int>{});
}

TEST(PageRangeTest, ValidSelections)
{
    struct Case {
        const char* text;
        int pages;
        bool valid;
    };
    // Blank text is valid even without pages.
    const std::vector<Case> cases = {
        {"   ", 0, true},      {"1-2-3, x, 4", 10, false}, {"3", 2, false}, {"5-3", 5, true},
        {"1,,3", 5, false},    {"1,3,", 5, false},         {"0", 5, false}, {" 1 - 2 , 4", 4, true},
        {"+3", 5, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageRange::isValidSelection(QString::fromUtf8(c.text), c.pages), c.valid) << c.text;
    }
}

}  // namespace
}  // namespace tolvane
