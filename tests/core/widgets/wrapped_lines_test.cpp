// Painted descriptions break between words as labels do, never inside a word that fits a line.

#include "core/widgets/text/elided_label.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

QFont twelvePixels()
{
    QFont font;
    font.setPixelSize(12);
    return font;
}

const QString english = QStringLiteral("Set a custom size or scale proportionally");

// A width that the start of `english` fills up to the middle of "scale".
int midWordWidth(const QFont& font)
{
    return QFontMetrics(font).horizontalAdvance(QStringLiteral("Set a custom size or sc"));
}

} // namespace

TEST(WrappedLines, BreakBetweenWordsAndCutTheLastLine)
{
    const QFont font = twelvePixels();
    const QFontMetrics metrics(font);
    const int width = midWordWidth(font);
    const QStringList lines = wrappedLines(english, font, width, 2);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Set a custom size or"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("scale"))) << lines[1].toStdString();

    const QStringList cut = wrappedLines(english + QStringLiteral(" and much more besides"), font, width, 2);
    ASSERT_EQ(cut.size(), 2);
    EXPECT_TRUE(cut[1].endsWith(QChar(0x2026)));
    EXPECT_LE(metrics.horizontalAdvance(cut[1]), width);

    // Chinese has no spaces: it breaks between characters.
    const QStringList chinese = wrappedLines(QStringLiteral("设置自定义尺寸或按比例缩放"), font, metrics.horizontalAdvance(QStringLiteral("设置自定义")), 3);
    EXPECT_EQ(chinese.first(), QStringLiteral("设置自定义"));
    EXPECT_TRUE(wrappedLines(QString(), font, 100, 2).isEmpty());
}

// A line break of the text ends its line, as the painter draws it: a hint of two sentences takes
// two lines, however wide, and the label is as tall as those lines. Past the limit the rest joins
// the last line, cut.
TEST(WrappedLines, ALineBreakOfTheTextEndsItsLine)
{
    const QFont font = twelvePixels();
    const QString hint = QStringLiteral("支持格式：WAV、MP3\n提供音频样本可提升准确度。");
    const struct {
        int width;
        int maxLines;
        QStringList lines;
    } cases[] = {
        {2000, 4, {QStringLiteral("支持格式：WAV、MP3"), QStringLiteral("提供音频样本可提升准确度。")}},
        {2000, 1, {QStringLiteral("支持格式：WAV、MP3 提供音频样本可提升准确度。")}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wrappedLines(hint, font, c.width, c.maxLines), c.lines) << c.maxLines;
    }
    const QStringList three = wrappedLines(QStringLiteral("one\ntwo\nthree"), font, 2000, 2);
    ASSERT_EQ(three.size(), 2);
    EXPECT_EQ(three[0], QStringLiteral("one"));
    EXPECT_TRUE(three[1].startsWith(QStringLiteral("two three")) || three[1].endsWith(QChar(0x2026))) << three[1].toStdString();

    ElidedLabel label(hint, 4);
    label.setFont(font);
    EXPECT_EQ(label.heightForWidth(2000), 2 * QFontMetrics(font).lineSpacing());
}

// The label keeps the lines it worked out for a width; each of text, line limit and font still
// counts at once.
TEST(WrappedLines, ALabelShowsItsCurrentTextLimitAndFontAtOneWidth)
{
    const QFont font = twelvePixels();
    const QString& text = english;
    const int width = midWordWidth(font);
    ElidedLabel label(text, 1);
    label.setFont(font);
    const QStringList one = label.linesAt(width);
    ASSERT_EQ(one.size(), 1);
    EXPECT_TRUE(one[0].endsWith(QChar(0x2026)));
    EXPECT_EQ(one, wrappedLines(text, font, width, 1));

    label.setMaxLines(2);
    EXPECT_EQ(label.linesAt(width), wrappedLines(text, font, width, 2));
    label.setText(QStringLiteral("Short"));
    EXPECT_EQ(label.linesAt(width), QStringList{QStringLiteral("Short")});
    label.setText(text);
    QFont larger = font;
    larger.setPixelSize(20);
    label.setFont(larger);
    EXPECT_EQ(label.linesAt(width), wrappedLines(text, larger, width, 2));
    EXPECT_NE(label.linesAt(width), wrappedLines(text, font, width, 2));
}
