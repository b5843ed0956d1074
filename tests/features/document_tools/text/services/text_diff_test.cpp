#include "features/document_tools/text/services/text_diff_service.h"

#include "core/utils/app_errors.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace Qt::StringLiterals;

// A side's blocks as "type:start-end:content" items.
QStringList shape(const QList<DiffBlock>& blocks)
{
    static const char* const names[] = {"same", "added", "removed", "modified"};
    QStringList items;
    for (const DiffBlock& b : blocks) {
        items << u"%1:%2-%3:%4"_s.arg(QLatin1String(names[int(b.type)])).arg(b.startLine).arg(b.endLine).arg(b.content);
    }
    return items;
}

struct DiffCase {
    const char* name;
    QString left, right;
    QStringList leftBlocks, rightBlocks;
    int unchanged, modified, removed, added;
    double similarity;
};

TEST(TextDiffTest, BlocksCountsAndSimilarity)
{
    const DiffCase cases[] = {
        {"both empty", {}, {}, {}, {}, 0, 0, 0, 0, 1.0},
        {"left empty", {}, u"a\nb"_s, {}, {u"added:1-2:a\nb"_s}, 0, 0, 0, 2, 0.0},
        {"one modified", u"a\nb\nc"_s, u"a\nx\nc"_s, {u"same:1-1:a"_s, u"modified:2-2:b"_s, u"same:3-3:c"_s},
         {u"same:1-1:a"_s, u"modified:2-2:x"_s, u"same:3-3:c"_s}, 2, 1, 0, 0, 2.0 / 3},
        {"final feed", u"a\nb"_s, u"a\nb\n"_s, {u"same:1-1:a"_s, u"same:2-2:b"_s},
         {u"same:1-1:a"_s, u"same:2-2:b"_s, u"added:3-3:"_s}, 2, 0, 0, 1, 2.0 / 3},
        {"modified then removed", u"a\nb\nc"_s, u"x\ny"_s, {u"modified:1-2:a\nb"_s, u"removed:3-3:c"_s},
         {u"modified:1-2:x\ny"_s}, 0, 2, 1, 0, 0.0},
        {"tie keeps the later common line", u"a\nb"_s, u"b\na"_s, {u"removed:1-1:a"_s, u"same:2-2:b"_s},
         {u"same:1-1:b"_s, u"added:2-2:a"_s}, 1, 0, 1, 1, 0.5},
        {"carriage return differs", u"a\r\nb"_s, u"a\nb"_s, {u"modified:1-1:a\r"_s, u"same:2-2:b"_s},
         {u"modified:1-1:a"_s, u"same:2-2:b"_s}, 1, 1, 0, 0, 0.5},
    };
    for (const DiffCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DiffResult r = TextDiffService::instance().compareTexts(c.left, c.right);
        EXPECT_EQ(shape(r.leftBlocks), c.leftBlocks);
        EXPECT_EQ(shape(r.rightBlocks), c.rightBlocks);
        EXPECT_EQ(r.unchangedCount, c.unchanged);
        EXPECT_EQ(r.modifiedCount, c.modified);
        EXPECT_EQ(r.removedCount, c.removed);
        EXPECT_EQ(r.addedCount, c.added);
        EXPECT_DOUBLE_EQ(r.similarity, c.similarity);
    }
}

TEST(TextDiffTest, RefusesInputsBeyondTheTableBound)
{
    // 4999 × 4999 lines fill the table exactly (it has one extra row and column); one more line
    // on a side is refused.
    const QString fits = QString(u"x\n"_s).repeated(4998) + u"x"_s;
    const QString tooLong = fits + u"\nx"_s;
    EXPECT_NO_THROW(TextDiffService::instance().compareTexts(fits, QString(fits).replace(u'x', u'y')));
    try {
        TextDiffService::instance().compareTexts(tooLong, fits);
        FAIL() << "a table beyond the bound was built";
    } catch (const ArgumentError& error) {
        EXPECT_TRUE(error.message().contains(u"25000000"_s)) << error.message().toStdString();
    }
}

TEST(TextDiffTest, BlockTextForLogs)
{
    const DiffBlock block{DiffType::modified, QString(60, u'a'), 2, 3};
    EXPECT_EQ(block.toString(), u"DiffBlock(type: DiffType.modified, lines: 2-3, content: "_s + QString(50, u'a') + u"...)"_s);
}

}  // namespace
}  // namespace tolvane
