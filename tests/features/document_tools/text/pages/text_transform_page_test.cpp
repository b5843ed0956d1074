/*
 * Drives the transform page through its public actions and its named child widgets, with a fake io
 * standing in for dialogs and clipboard. Text set in the input reaches the output, or the error
 * line, within the same call, so those checks need no waiting. Opening and saving files finish
 * later and report through the feedback notifier, so those tests spin the event loop until a state
 * appears. One test calls applyTextTransform without a page, to cover all the listed transforms.
 */
#include "features/document_tools/text/pages/transform/text_transform_page.h"

#include "features/document_tools/text/services/text_transform_service.h"

#include "tests/features/document_tools/text/pages/english_table.h"
#include "tests/features/document_tools/text/pages/fake_text_tool_io.h"
#include "tests/features/document_tools/text/pages/text_tool_screenshot.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/utils/app_errors.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace Qt::StringLiterals;

// A text one code unit past the transforms' bound, in lines of 1,024 so that an editor takes it
// in a second.
QString textBeyondTheBound()
{
    // Each repeat is 1,023 letters and a line feed, 1,024 units in all. The bound of 33,554,432
    // divides evenly into 32,768 such lines, so the single letter appended below makes the text
    // exactly one unit too long.
    QString text = QString(QString(1023, u'x') + u'\n').repeated(TextTransformService::kMaxTextLength / 1024);
    text.append(u'x');
    return text;
}

// The error line's full wording, with the limit written out as a number, so a change to the bound
// or to the message shows up in the tests that compare against it.
QString tooLongWords()
{
    return u"The text is too large to transform: it may hold at most 33554432 characters"_s;
}

// Shares one notifier and one fake io between a test's pages. GoogleTest builds a new fixture for
// each test, so no message or clipboard text carries over. Pages hold on to the notifier by
// reference and live in the test bodies, so they are gone before the fixture's members are.
class TextTransformPageTest : public ::testing::Test {
protected:
    std::unique_ptr<TextTransformPage> open(TextTransformTab tab)
    {
        auto page = std::make_unique<TextTransformPage>(tab, feedback, io, [] {});
        page->resize(1100, 700);
        return page;
    }
    // Gives null when no editor has that name, and the tests use the result unchecked, so a
    // renamed editor crashes the test instead of failing it.
    static QPlainTextEdit* field(QWidget* page, const char* key)
    {
        return page->findChild<QPlainTextEdit*>(QString::fromLatin1(key));
    }
    // An empty string stands for no message at all.
    QString lastMessage() const { return feedback.state() ? feedback.state()->message : QString(); }

    AppFeedbackNotifier feedback;
    std::shared_ptr<testing::FakeTextToolIo> io = std::make_shared<testing::FakeTextToolIo>();
};

TEST_F(TextTransformPageTest, OpensOnTheTabsDefault)
{
    const std::pair<TextTransformTab, const char*> cases[] = {
        {TextTransformTab::caseConvert, "toUpperCase"}, {TextTransformTab::pinyin, "toPinyinWithTone"},
        {TextTransformTab::lines, "sortLinesAsc"},      {TextTransformTab::width, "toHalfWidth"},
    };
    for (const auto& [tab, expected] : cases) {
        EXPECT_EQ(open(tab)->selectedTransform(), QString::fromLatin1(expected));
    }
    // The catalogue's tool ids map onto the tabs.
    EXPECT_EQ(textTransformTabForTool(u"line_sort"_s), TextTransformTab::lines);
    EXPECT_EQ(textTransformTabForTool(u"text_clean"_s), TextTransformTab::clean);
    // text_diff is a text tool too, but not one of this page's tabs, so it maps to nothing.
    EXPECT_FALSE(textTransformTabForTool(u"text_diff"_s).has_value());
}

TEST_F(TextTransformPageTest, FollowsTheInputAndKeepsTheOutputAcrossTabChanges)
{
    auto page = open(TextTransformTab::caseConvert);
    QPlainTextEdit* input = field(page.get(), "text_transform_input");
    QPlainTextEdit* output = field(page.get(), "text_transform_output");
    // setPlainText signals the change before it returns, which is why the output can be compared
    // on the next line.
    input->setPlainText(u"b\na"_s);
    EXPECT_EQ(output->toPlainText(), u"B\nA"_s);

    page->findChild<QPushButton*>(u"text_transform_category_lines"_s)->click();
    EXPECT_EQ(page->selectedTransform(), u"sortLinesAsc"_s);
    // Changing the category selects its default transform without running it: sorting "b\na" would
    // have given "a\nb", yet the old upper-case result is still there.
    EXPECT_EQ(output->toPlainText(), u"B\nA"_s);
    // Choosing an option does run it, and on the input: reversing "b\na" gives "a\nb", while
    // reversing the output "B\nA" would have given "A\nB".
    page->findChild<QPushButton*>(u"text_transform_option_reverselines"_s)->click();
    EXPECT_EQ(output->toPlainText(), u"a\nb"_s);
    // Applying again starts from the input as well, so the result stays the same; working on the
    // output would turn it back to "b\na".
    page->findChild<QToolButton*>(u"text_transform_apply"_s)->click();
    EXPECT_EQ(output->toPlainText(), u"a\nb"_s);

    // Emptying the input empties the output too, unlike a failed transform, and leaves nothing to
    // save.
    input->setPlainText(QString());
    EXPECT_TRUE(output->toPlainText().isEmpty());
    EXPECT_FALSE(page->findChild<QToolButton*>(u"text_transform_save"_s)->isEnabled());
}

TEST_F(TextTransformPageTest, FailedPinyinKeepsTheOutputAndSaysWhy)
{
    auto page = open(TextTransformTab::pinyin);
    QPlainTextEdit* input = field(page.get(), "text_transform_input");
    QPlainTextEdit* output = field(page.get(), "text_transform_output");
    input->setPlainText(u"你好"_s);
    EXPECT_EQ(output->toPlainText(), u"nǐ hǎo"_s);
    // One character without a reading fails the whole text: the first two could still be
    // converted, but no partial result is shown and the earlier output stays.
    input->setPlainText(u"你好兙"_s);
    EXPECT_EQ(output->toPlainText(), u"nǐ hǎo"_s);
    auto* error = page->findChild<QLabel*>(u"text_transform_error"_s);
    EXPECT_FALSE(error->isHidden());
    EXPECT_EQ(error->text(), u"Can't convert to pinyin: 兙"_s);
    // The next text that converts takes the error line away again.
    input->setPlainText(u"好"_s);
    EXPECT_TRUE(error->isHidden());
}

// Every key the page dispatches refuses a text past the bound, the pinyin initials too, which the
// pinyin converter makes without the service.
TEST_F(TextTransformPageTest, EveryTransformOfThePageRefusesATextBeyondTheBound)
{
    const QString text(TextTransformService::kMaxTextLength + 1, u'x');
    for (const TransformInfo& info : textTransforms()) {
        SCOPED_TRACE(info.key);
        // Called directly, since the refusal is an exception here; the page tests below see it as
        // the error line.
        EXPECT_THROW(applyTextTransform(QString::fromLatin1(info.key), text), ArgumentError);
    }
}

TEST_F(TextTransformPageTest, APastedTextBeyondTheBoundIsRefusedAndTheInputKept)
{
    const testing::EnglishTable english;
    auto page = open(TextTransformTab::caseConvert);
    QPlainTextEdit* input = field(page.get(), "text_transform_input");
    QPlainTextEdit* output = field(page.get(), "text_transform_output");
    auto* error = page->findChild<QLabel*>(u"text_transform_error"_s);
    input->setPlainText(u"abc"_s);

    // The fake's clipboard is what paste() reads, so the system clipboard plays no part.
    io->clipboard = textBeyondTheBound();
    page->paste();
    // The page's own paste checks the length before it touches the input, so both fields still
    // show the earlier text and its result.
    EXPECT_EQ(input->toPlainText(), u"abc"_s);
    EXPECT_EQ(output->toPlainText(), u"ABC"_s);
    EXPECT_FALSE(error->isHidden());
    EXPECT_EQ(error->text(), tooLongWords()) << error->text().toStdString();

    io->clipboard = u"def"_s;
    page->paste();
    // A paste replaces the input instead of adding to it: appended to "abc", the text would have
    // given "ABCDEF".
    EXPECT_EQ(output->toPlainText(), u"DEF"_s);
    EXPECT_TRUE(error->isHidden());
}

// Typed or pasted into the editor itself, a text past the bound stays there, and the output keeps
// its last result under the line that says why.
TEST_F(TextTransformPageTest, ATypedTextBeyondTheBoundIsNotTransformed)
{
    const testing::EnglishTable english;
    auto page = open(TextTransformTab::caseConvert);
    QPlainTextEdit* input = field(page.get(), "text_transform_input");
    QPlainTextEdit* output = field(page.get(), "text_transform_output");
    auto* error = page->findChild<QLabel*>(u"text_transform_error"_s);
    input->setPlainText(u"abc"_s);

    input->setPlainText(textBeyondTheBound());
    // A document counts one closing block separator beyond its text, hence the minus one. Counting
    // this way also spares a copy of the whole text.
    EXPECT_EQ(input->document()->characterCount() - 1, TextTransformService::kMaxTextLength + 1);
    EXPECT_EQ(output->toPlainText(), u"ABC"_s);
    EXPECT_FALSE(error->isHidden());
    EXPECT_EQ(error->text(), tooLongWords()) << error->text().toStdString();
}

TEST_F(TextTransformPageTest, SwapCopyPasteAndClear)
{
    auto page = open(TextTransformTab::caseConvert);
    QPlainTextEdit* input = field(page.get(), "text_transform_input");
    QPlainTextEdit* output = field(page.get(), "text_transform_output");

    // With an empty output, copy leaves the clipboard unset and shows no message.
    page->copy();
    EXPECT_FALSE(io->clipboard.has_value());
    EXPECT_FALSE(feedback.state().has_value());
    // A clipboard without text leaves the input as it is.
    page->paste();
    EXPECT_TRUE(input->toPlainText().isEmpty());

    io->clipboard = u"abc"_s;
    page->paste();
    EXPECT_EQ(output->toPlainText(), u"ABC"_s);
    // Swap exchanges the two texts and does not transform the new input: upper-casing "ABC" would
    // leave "ABC" in the output, but the old input "abc" stands there.
    page->swap();
    EXPECT_EQ(input->toPlainText(), u"ABC"_s);
    EXPECT_EQ(output->toPlainText(), u"abc"_s);
    page->swap();
    EXPECT_EQ(input->toPlainText(), u"abc"_s);
    EXPECT_EQ(output->toPlainText(), u"ABC"_s);

    page->copy();
    EXPECT_EQ(io->clipboard, u"ABC"_s);
    EXPECT_EQ(lastMessage(), u"Copied to clipboard"_s);

    page->clear();
    EXPECT_TRUE(input->toPlainText().isEmpty());
    EXPECT_TRUE(output->toPlainText().isEmpty());
}

TEST_F(TextTransformPageTest, SavesBesideAnExistingFileAndOpensText)
{
    QTemporaryDir dir;
    // Takes the name the save will ask for, so the page has to pick transformed_1.txt; the message
    // must give that final name, not the requested one.
    QFile existing(dir.filePath(u"transformed.txt"_s));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    auto page = open(TextTransformTab::caseConvert);
    field(page.get(), "text_transform_input")->setPlainText(u"abc"_s);
    io->nextSavePath = dir.filePath(u"transformed.txt"_s);
    page->saveFile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return feedback.state().has_value(); }));
    EXPECT_EQ(lastMessage(), u"Saved to: transformed_1.txt"_s);
    QFile written(dir.filePath(u"transformed_1.txt"_s));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "ABC");
    EXPECT_EQ(io->savedSuggestions, QStringList{u"transformed.txt"_s});

    // Opening a text file replaces the input; a file that is not UTF-8 is reported.
    QFile text(dir.filePath(u"in.txt"_s));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The byte 0xFF cannot occur in UTF-8, so decoding fails whatever comes before it.
    text.write("x\xff");
    text.close();
    io->nextOpenFile = text.fileName();
    page->openFile();
    // The notifier still holds the message of the save, so waiting for any state would end at
    // once; the severity tells the new one apart.
    ASSERT_TRUE(QTest::qWaitFor([&] { return feedback.state()->severity == AppFeedbackSeverity::error; }));
    EXPECT_EQ(field(page.get(), "text_transform_input")->toPlainText(), u"abc"_s);
    // WriteOnly truncates the file, so the bad bytes are gone and it holds just "hello".
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("hello");
    text.close();
    // nextOpenFile is not set again; this relies on it still naming in.txt.
    page->openFile();
    // Waits for the output itself, since the notifier already holds the error from the first
    // attempt.
    ASSERT_TRUE(QTest::qWaitFor([&] { return field(page.get(), "text_transform_output")->toPlainText() == u"HELLO"_s; }));
}

TEST_F(TextTransformPageTest, ASaveThatCannotWriteSaysWhy)
{
    QTemporaryDir dir;
    auto page = open(TextTransformTab::caseConvert);
    field(page.get(), "text_transform_input")->setPlainText(u"abc"_s);
    // A file stands where the folder would be.
    QFile blocker(dir.filePath(u"taken"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The path runs through a plain file, so no folder can be made there and the write has to
    // fail.
    io->nextSavePath = dir.filePath(u"taken/transformed.txt"_s);
    page->saveFile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return feedback.state().has_value(); }));
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::error);
    EXPECT_TRUE(lastMessage().startsWith(u"Save failed: "_s)) << lastMessage().toStdString();
    // A message longer than its prefix proves that a reason follows it.
    EXPECT_GT(lastMessage().size(), QString(u"Save failed: "_s).size());
}

// Back while the save dialog is open: the page is gone when it answers, so nothing is written and
// nothing is told.
TEST_F(TextTransformPageTest, APageLeftWhileItsSaveDialogIsOpenWritesNothing)
{
    QTemporaryDir dir;
    auto page = open(TextTransformTab::caseConvert);
    field(page.get(), "text_transform_input")->setPlainText(u"abc"_s);
    // Keeps the dialog pending until answerSave(), which leaves time to destroy the page in
    // between.
    io->holdSave = true;
    io->nextSavePath = dir.filePath(u"transformed.txt"_s);
    page->saveFile();
    ASSERT_TRUE(io->saveIsOpen());
    // Must come before the answer; the other way round, the save could start while the page still
    // exists.
    page.reset();
    io->answerSave();
    bool settled = false;
    // Absence cannot be waited for, so a marker is queued behind whatever the answer has already
    // posted to this thread; once it has run, the checks below look at a settled state.
    QMetaObject::invokeMethod(qApp, [&settled] { settled = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled; }));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"transformed.txt"_s)));
    EXPECT_FALSE(feedback.state().has_value());
}

TEST_F(TextTransformPageTest, Screenshot)
{
    auto* page = new TextTransformPage(TextTransformTab::pinyin, feedback, io, [] {});
    // Filled in before the page is placed; the output follows at once, so the picture shows both
    // fields with text.
    field(page, "text_transform_input")->setPlainText(u"中国银行\n你好，世界"_s);
    EXPECT_TRUE(testing::screenshotPage(page, QSize(1200, 760), u"text_transform.png"_s));
}

}  // namespace
}  // namespace tolvane
