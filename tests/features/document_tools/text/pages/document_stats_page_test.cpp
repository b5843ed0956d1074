/*
 * Drives a document statistics page without a user: text goes into its input field, a fake clock
 * moves past the analysis delay, and the event loop runs until the worker's figures are back. The
 * fixture holds the clock, the notifier and the fake dialogs and clipboard the page works with, so
 * a test reads figures from the page and side effects from those objects. The order is edit,
 * advance, wait: without the advance the analysis stays pending. Two tests hold the workers back
 * to edit or destroy the page in the middle of a count.
 */
#include "features/document_tools/text/pages/stats/document_stats_page.h"
#include "features/document_tools/text/pages/common/text_tool_chrome.h"

#include "tests/features/document_tools/text/pages/fake_text_tool_io.h"
#include "tests/features/document_tools/text/pages/text_tool_screenshot.h"
#include "testing/coro/held_workers.h"

#include "core/feedback/app_feedback_notifier.h"
#include "testing/fake_clock/fake_clock.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace tolvane {
namespace {

using namespace Qt::StringLiterals;

class DocumentStatsPageTest : public ::testing::Test {
protected:
    QPlainTextEdit* input() const { return page->findChild<QPlainTextEdit*>(u"document_stats_input"_s); }
    QToolButton* copyButton() const { return page->findChild<QToolButton*>(u"document_stats_copy"_s); }
    // The text rests, and the worker's figures arrive.
    void settle()
    {
        clock.advance(DocumentStatsPage::kAnalyzeDelayMs);
        // A failed ASSERT leaves only this helper, not the test that called it, so callers still
        // check that stats() has a value before they read it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->analysisPending(); }));
    }

    // Declared before the page, so it is in force when the page is built and outlives it. The same
    // order keeps the notifier and the fake io alive until the page is destroyed.
    ScopedFakeClock clock;

    AppFeedbackNotifier feedback;
    std::shared_ptr<testing::FakeTextToolIo> io = std::make_shared<testing::FakeTextToolIo>();
    std::unique_ptr<DocumentStatsPage> page = std::make_unique<DocumentStatsPage>(feedback, io, [] {});
};

TEST_F(DocumentStatsPageTest, FiguresFollowTheTextAndGoWithIt)
{
    EXPECT_TRUE(copyButton()->isHidden());
    // With no figures there is nothing to copy, and the clipboard must stay unset, not become an
    // empty string.
    page->copyStats();
    EXPECT_FALSE(io->clipboard.has_value());

    input()->setPlainText(u"the cat and the hat"_s);
    settle();
    ASSERT_TRUE(page->stats().has_value());
    EXPECT_EQ(page->stats()->wordCount, 5);
    ASSERT_TRUE(page->wordFrequencies().has_value());
    // "the" is the one word that occurs twice; "cat", "and" and "hat" occur once each.
    ASSERT_EQ(page->wordFrequencies()->size(), 1);
    EXPECT_FALSE(copyButton()->isHidden());
    QCoreApplication::processEvents();
    // Five words of three letters and four spaces: 15 + 4 = 19 characters.
    EXPECT_EQ(page->findChild<QLabel*>(u"document_stats_total"_s)->text(), u"19"_s);

    page->copyStats();
    ASSERT_TRUE(io->clipboard.has_value());
    EXPECT_TRUE(io->clipboard->startsWith(u"文档统计结果\n============\n字符数: 19\n"_s));
    EXPECT_EQ(feedback.state()->message, u"统计结果已复制到剪贴板"_s);

    // No settle() here: emptying the field must take the figures away at once, without waiting for
    // the delay.
    input()->setPlainText(QString());
    EXPECT_FALSE(page->stats().has_value());
    EXPECT_FALSE(page->wordFrequencies().has_value());
    EXPECT_TRUE(copyButton()->isHidden());
}

TEST_F(DocumentStatsPageTest, LoadsAFileAndKeepsItsNameUntilCleared)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"notes.md"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("你好，世界。");
    file.close();
    io->nextOpenFile = file.fileName();
    page->loadFile();
    // The file is read asynchronously, and its text then starts the delay. If settle() ran before
    // that, the clock would advance with no delay running and the wait for "not pending" would end
    // immediately.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->analysisPending(); }));
    settle();
    ASSERT_TRUE(page->stats().has_value());
    // The text has six characters; the comma and the full stop are not counted, which leaves four.
    EXPECT_EQ(page->stats()->cjkCharacters, 4);
    EXPECT_EQ(page->filePath(), file.fileName());
    EXPECT_EQ(io->openTitles.last(), u"选择文本文件"_s);
    // Editing the loaded text does not detach it from its file; only the clear button below does.
    input()->appendPlainText(u"more"_s);
    EXPECT_EQ(page->filePath(), file.fileName());
    page->findChild<QPushButton*>(u"document_stats_clear"_s)->click();
    EXPECT_FALSE(page->filePath().has_value());
    EXPECT_FALSE(page->stats().has_value());

    // A file that cannot be read leaves the page as it was and says so.
    io->nextOpenFile = dir.filePath(u"missing.txt"_s);
    page->loadFile();
    // Nothing has been reported so far in this test, so the first message to appear is the one
    // about the missing file.
    ASSERT_TRUE(QTest::qWaitFor([&] { return feedback.state().has_value(); }));
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::error);
    EXPECT_FALSE(page->filePath().has_value());
}

TEST_F(DocumentStatsPageTest, FiguresWaitForTypingToPauseAndIgnoreTheCursor)
{
    input()->setPlainText(u"one"_s);
    settle();
    ASSERT_TRUE(page->stats().has_value());
    EXPECT_EQ(page->stats()->wordCount, 1);

    // Moving the cursor or selecting starts nothing.
    for (QTextCursor::MoveOperation move : {QTextCursor::Start, QTextCursor::End, QTextCursor::PreviousWord}) {
        // A cursor move leaves the text unchanged, so it must not start the delay again.
        input()->moveCursor(move);
        EXPECT_FALSE(page->analysisPending()) << int(move);
    }

    // Keystrokes closer together than the delay are counted once, with the last text.
    input()->moveCursor(QTextCursor::End);
    for (const QString& typed : {u" two"_s, u" three"_s, u" four"_s}) {
        input()->insertPlainText(typed);
        // One step short of the delay each time. A delay counted from the first insertion would
        // run out during the second round; it does not, because each insertion starts it anew.
        clock.advance(DocumentStatsPage::kAnalyzeDelayMs - 1);
        EXPECT_EQ(page->stats()->wordCount, 1) << "recomputed while typing";
    }
    EXPECT_TRUE(page->analysisPending());
    // The word count goes from 1 straight to 4, for "one two three four"; no count in between is
    // shown.
    settle();
    EXPECT_EQ(page->stats()->wordCount, 4);
}

TEST_F(DocumentStatsPageTest, FiguresOfATextEditedWhileTheyWereCountedAreDropped)
{
    // Taken before the delay runs out, so the count of "one" starts but cannot deliver until it is
    // released.
    testing::HeldWorkers hold;
    input()->setPlainText(u"one"_s);
    clock.advance(DocumentStatsPage::kAnalyzeDelayMs);
    ASSERT_TRUE(page->analysisPending());
    input()->setPlainText(u"one two"_s);
    hold.releaseAndSettle();
    // The page has shown no figures yet, so any value here could only come from the outdated
    // count.
    EXPECT_FALSE(page->stats().has_value()) << "the figures of the text before the edit were shown";
    // The clock has not moved since the second edit, so its own delay is still to run; this
    // advance starts the count of "one two".
    settle();
    ASSERT_TRUE(page->stats().has_value());
    EXPECT_EQ(page->stats()->wordCount, 2);
}

TEST_F(DocumentStatsPageTest, APageLeftWhileCountingIsNotTouchedAgain)
{
    testing::HeldWorkers hold;
    input()->setPlainText(u"one two three"_s);
    clock.advance(DocumentStatsPage::kAnalyzeDelayMs);
    ASSERT_TRUE(page->analysisPending());
    // Destroys the page while its count is held. The released worker then finds no page, and must
    // neither crash nor report anything. input() and settle() cannot be used after this, since
    // both go through page.
    page.reset();
    hold.releaseAndSettle();
    EXPECT_FALSE(feedback.state().has_value());
}

TEST_F(DocumentStatsPageTest, AFileBeyondTheBoundIsRefusedWithItsSize)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"huge.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Sets the length one byte past the bound without building the content in memory.
    ASSERT_TRUE(file.resize(kMaxTextToolFileBytes + 1));
    file.close();
    io->nextOpenFile = file.fileName();
    page->loadFile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return feedback.state().has_value(); }));
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::error);
    EXPECT_TRUE(feedback.state()->message.contains(u"32 MB"_s)) << feedback.state()->message.toStdString();
    EXPECT_TRUE(input()->toPlainText().isEmpty());
}

// The bound of the text tools holds for a text pasted into the field as for a file opened: the
// refusal, in the tables' words, stands in place of the figures (the text before's included) until
// the text changes.
TEST_F(DocumentStatsPageTest, APastedTextBeyondTheBoundIsRefusedInPlaceOfTheFigures)
{
    // Figures are put in place first, so the checks below prove that the refusal removes them and
    // not merely that none were made.
    input()->setPlainText(u"the cat and the hat"_s);
    settle();
    ASSERT_TRUE(page->stats().has_value());

    // Lines of a thousand characters, one more character than the bound in all.
    const QString line = QString(999, u'x') + u'\n';
    QString huge = line.repeated(kMaxTextToolCharacters / line.size());
    // Fills up what the whole lines leave, plus one. With a bound of 2,500, two lines give 2,000
    // characters and 2,500 - 2,000 + 1 = 501 more make 2,501.
    huge += QString(kMaxTextToolCharacters - huge.size() + 1, u'y');
    ASSERT_EQ(huge.size(), kMaxTextToolCharacters + 1);
    input()->selectAll();
    // Replaces the selected text in one edit, as a paste does, where setPlainText() would reset
    // the document.
    input()->insertPlainText(huge);
    settle();
    EXPECT_FALSE(page->stats().has_value());
    EXPECT_FALSE(page->wordFrequencies().has_value());
    EXPECT_EQ(page->refusal(), u"文本过大，无法统计：最多 %1 个字符"_s.arg(kMaxTextToolCharacters));
    QCoreApplication::processEvents();
    auto* shown = page->findChild<QLabel*>(u"document_stats_refused"_s);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), page->refusal());

    input()->setPlainText(u"the end"_s);
    settle();
    ASSERT_TRUE(page->stats().has_value());
    EXPECT_EQ(page->stats()->wordCount, 2);
    EXPECT_TRUE(page->refusal().isEmpty());
    EXPECT_TRUE(page->findChild<QLabel*>(u"document_stats_refused"_s)->isHidden());
}

// Each analysis sets its figures on the parts the page built once: a new text, fewer frequent
// words, no text at all and a text again destroy none of them.
TEST_F(DocumentStatsPageTest, EachAnalysisSetsItsFiguresInPlace)
{
    input()->setPlainText(u"the data and the story, the data again"_s);
    settle();
    QCoreApplication::processEvents();
    // A QPointer turns null when its widget is destroyed, so the list can be checked later without
    // touching freed memory.
    QList<QPointer<QWidget>> built;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        built.append(widget);
    }
    const auto lost = [&built] {
        return std::count_if(built.cbegin(), built.cend(), [](const QPointer<QWidget>& widget) { return widget.isNull(); });
    };
    for (const QString& text : {u"a b"_s, QString(), u"数据 data 数据 123。"_s}) {
        input()->setPlainText(text);
        // Emptying the field clears the figures at once, so there is no analysis to wait for.
        if (!text.isEmpty()) {
            settle();
        }
        // A widget given to deleteLater() lives until this event is delivered. Without this line
        // such a widget would still count as kept.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(lost(), 0) << text.toStdString();
    }
    EXPECT_EQ(page->findChild<QLabel*>(u"document_stats_total"_s)->text(), QString::number(page->stats()->totalCharacters));
    int chipsShown = 0;
    for (QWidget* chip : page->findChildren<QWidget*>(u"document_stats_word_chip"_s)) {
        // Chips left over from a longer word list stay in the page but hidden, so only the others
        // are counted. The test never shows the page, so isVisible() would be false for all of
        // them; isHidden() reads the chip's own state.
        chipsShown += chip->isHidden() ? 0 : 1;
    }
    EXPECT_EQ(chipsShown, page->wordFrequencies()->size());
}

TEST_F(DocumentStatsPageTest, Screenshot)
{
    // 数据 is a word of the sample text below, where it occurs twice, and not wording of the page.
    test::allowShownData({QStringLiteral("数据")});
    auto* shown = new DocumentStatsPage(feedback, io, [] {});
    shown->findChild<QPlainTextEdit*>(u"document_stats_input"_s)
        ->setPlainText(u"数据分析报告。数据是关键！\nThe data tells the story, and the data is clear.\n\n第二段 123。"_s);
    clock.advance(DocumentStatsPage::kAnalyzeDelayMs);
    // settle() watches the fixture's page, so this one is waited for by its own figures.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown->stats().has_value(); }));
    EXPECT_TRUE(testing::screenshotPage(shown, QSize(1200, 820), u"document_stats.png"_s));
}

}  // namespace
}  // namespace tolvane
