/*
 * Checks the two directions of the page range rules without any page widget: typed text parsed
 * into a set of pages with an optional error, and a set written back as text. Parsing is given the
 * document's page count, which bounds what can be selected.
 */
#include "features/document_tools/presentation/pages/pdf_extract/pdf_extract_range.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

QSet<int> pages(std::initializer_list<int> numbers)
{
    return QSet<int>(numbers);
}

TEST(ExtractRangeTest, TypedTextSelectsValidPagesAndNamesAtMostTwoErrors)
{
    struct Case {
        const char* text;
        int pageCount;
        QSet<int> selected;
        const char* error;  // nullptr: none
    };
    // A range that crosses a bound is cut to it and still reported: 5-20 of 10 selects 5 to 10. A
    // single number out of bounds selects nothing. Equal errors are reported once, and after two
    // different ones the rest are dropped, as with 11 and 4-2 in the fourth-last row but two.
    const std::vector<Case> cases = {
        {"1-3, 5, 8-6, x", 10, pages({1, 2, 3, 5}), "\"8-6\" starts after it ends；\"x\" is not a valid number"},
        {"0-3", 10, pages({1, 2, 3}), "Page number cannot be less than 1"},
        {"5-20", 10, pages({5, 6, 7, 8, 9, 10}), "Page 20 is out of range (max 10)"},
        {"0-0", 10, pages({1}), "Page number cannot be less than 1"},
        {"-3", 10, {}, "\"-3\" is invalid"},
        {"1-2-3", 10, {}, "\"1-2-3\" is invalid"},
        {"+3", 10, pages({3}), nullptr},
        {"0x0A", 10, pages({10}), nullptr},
        {"0", 10, {}, "Page number cannot be less than 1"},
        {"11", 10, {}, "Page 11 is out of range (max 10)"},
        {"1,,2", 10, pages({1, 2}), nullptr},
        {"1, 1, 1", 10, pages({1}), nullptr},
        {"x, x, x", 10, {}, "\"x\" is not a valid number"},
        {"a, 0, 11, 4-2", 10, {}, "\"a\" is not a valid number；Page number cannot be less than 1"},
        {"3, 1, 2", 10, pages({1, 2, 3}), nullptr},
        {"   ", 10, {}, nullptr},
        {"1", 0, {}, "Select a PDF file first"},
    };
    for (const Case& c : cases) {
        const ExtractRangeSelection typed = parseExtractRange(QString::fromUtf8(c.text), c.pageCount);
        EXPECT_EQ(typed.pages, c.selected) << c.text;
        if (c.error) {
            EXPECT_EQ(typed.error, QString::fromUtf8(c.error)) << c.text;
        } else {
            EXPECT_FALSE(typed.error) << c.text << ": " << typed.error.value_or("").toStdString();
        }
    }
}

TEST(ExtractRangeTest, SelectionIsWrittenAsRuns)
{
    EXPECT_EQ(extractRangeText(pages({1, 2, 3, 5, 7, 8})), QStringLiteral("1-3, 5, 7-8"));
    // A set has no order of its own, so the text must be sorted; two neighbours already form a
    // run.
    EXPECT_EQ(extractRangeText(pages({8, 7})), QStringLiteral("7-8"));
    EXPECT_EQ(extractRangeText(pages({1, 3})), QStringLiteral("1, 3"));
    EXPECT_EQ(extractRangeText({}), QString());
}

}  // namespace
}  // namespace tolvane
