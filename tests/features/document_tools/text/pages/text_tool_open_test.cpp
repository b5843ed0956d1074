// Every text tool that opens a file into its editor refuses one it cannot take the same way: the
// editor stays as it was, and the user reads "Open file failed: " with the reason.

#include "features/document_tools/text/pages/diff/text_diff_page.h"
#include "features/document_tools/text/pages/markdown/markdown_editor_page.h"
#include "features/document_tools/text/pages/stats/document_stats_page.h"
#include "features/document_tools/text/pages/transform/text_transform_page.h"

#include "features/document_tools/text/pages/common/text_tool_chrome.h"

#include "tests/features/document_tools/text/pages/english_table.h"
#include "tests/features/document_tools/text/pages/fake_text_tool_io.h"

#include "core/feedback/app_feedback_notifier.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tolvane {
namespace {

using namespace Qt::StringLiterals;

struct OpeningPage {
    const char* name;
    const char* editorKey;
    std::function<QWidget*(AppFeedbackNotifier&, std::shared_ptr<TextToolIo>)> make;
    std::function<void(QWidget*)> open;
};

const OpeningPage kPages[] = {
    {"statistics", "document_stats_input",
     [](AppFeedbackNotifier& feedback, std::shared_ptr<TextToolIo> io) { return new DocumentStatsPage(feedback, io, [] {}); },
     [](QWidget* page) { static_cast<DocumentStatsPage*>(page)->loadFile(); }},
    {"transform", "text_transform_input",
     [](AppFeedbackNotifier& feedback, std::shared_ptr<TextToolIo> io) {
         return new TextTransformPage(TextTransformTab::caseConvert, feedback, io, [] {});
     },
     [](QWidget* page) { static_cast<TextTransformPage*>(page)->openFile(); }},
    {"markdown", "md_editor_input",
     [](AppFeedbackNotifier& feedback, std::shared_ptr<TextToolIo> io) { return new MarkdownEditorPage(feedback, io, [] {}); },
     [](QWidget* page) { static_cast<MarkdownEditorPage*>(page)->openFile(); }},
    {"diff", "text_diff_left_input",
     [](AppFeedbackNotifier& feedback, std::shared_ptr<TextToolIo> io) { return new TextDiffPage(feedback, io, [] {}); },
     [](QWidget* page) { static_cast<TextDiffPage*>(page)->loadFile(true); }},
};

TEST(TextToolOpenTest, AFileThatIsNotUtf8IsRefusedAndTheEditorStaysAsItWas)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"binary.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x\xff");
    file.close();

    for (const OpeningPage& entry : kPages) {
        SCOPED_TRACE(entry.name);
        AppFeedbackNotifier feedback;
        auto io = std::make_shared<testing::FakeTextToolIo>();
        std::unique_ptr<QWidget> page(entry.make(feedback, io));
        auto* editor = page->findChild<QPlainTextEdit*>(QString::fromLatin1(entry.editorKey));
        ASSERT_NE(editor, nullptr);

        // A cancelled dialog reads nothing and says nothing.
        entry.open(page.get());
        ASSERT_EQ(io->openTitles.size(), 1);
        QCoreApplication::processEvents();
        EXPECT_FALSE(feedback.state().has_value());

        const QString before = editor->toPlainText();
        io->nextOpenFile = file.fileName();
        entry.open(page.get());
        ASSERT_TRUE(QTest::qWaitFor([&] { return feedback.state().has_value(); }));
        EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::error);
        const QString message = feedback.state()->message;
        EXPECT_TRUE(message.startsWith(u"Open file failed: "_s)) << message.toStdString();
        EXPECT_GT(message.size(), u"Open file failed: "_s.size()) << "the reason is missing";
        EXPECT_EQ(editor->toPlainText(), before);
    }
}

// A file one byte past the bound is refused by its size, before it is read: the text tools take no
// longer text than that many bytes decode to.
TEST(TextToolOpenTest, AFileBeyondTheBoundIsRefusedAndTheEditorStaysAsItWas)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"huge.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Sparse: nothing of it is written, and a read of it would be all zero bytes.
    ASSERT_TRUE(file.resize(kMaxTextToolFileBytes + 1));
    file.close();
    const testing::EnglishTable english;

    for (const OpeningPage& entry : kPages) {
        SCOPED_TRACE(entry.name);
        AppFeedbackNotifier feedback;
        auto io = std::make_shared<testing::FakeTextToolIo>();
        std::unique_ptr<QWidget> page(entry.make(feedback, io));
        auto* editor = page->findChild<QPlainTextEdit*>(QString::fromLatin1(entry.editorKey));
        ASSERT_NE(editor, nullptr);
        const QString before = editor->toPlainText();

        io->nextOpenFile = file.fileName();
        entry.open(page.get());
        ASSERT_TRUE(QTest::qWaitFor([&] { return feedback.state().has_value(); }));
        EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::error);
        EXPECT_EQ(feedback.state()->message, u"Open file failed: File too large: text files up to 32 MB can be opened"_s);
        EXPECT_EQ(editor->toPlainText(), before);
    }
}

}  // namespace
}  // namespace tolvane
