#include "features/document_tools/text/pages/markdown/markdown_editor_page.h"

#include "tests/features/document_tools/text/pages/fake_text_tool_io.h"
#include "tests/features/document_tools/text/pages/text_tool_screenshot.h"
#include "testing/coro/wait_for_task.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace Qt::StringLiterals;

class MarkdownEditorPageTest : public ::testing::Test {
protected:
    MarkdownEditorPageTest() { page->resize(1100, 700); }
    QPlainTextEdit* editor() const { return page->findChild<QPlainTextEdit*>(u"md_editor_input"_s); }
    QByteArray contentOf(const QString& name) const
    {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    std::shared_ptr<testing::FakeTextToolIo> io = std::make_shared<testing::FakeTextToolIo>();
    std::unique_ptr<MarkdownEditorPage> page = std::make_unique<MarkdownEditorPage>(feedback, io, [] {});
};

TEST_F(MarkdownEditorPageTest, StartsWithTheSampleAndCountsLines)
{
    EXPECT_TRUE(page->text().startsWith(u"# Markdown Editor\n"_s));
    EXPECT_TRUE(page->text().endsWith(u"*Start writing your document!*\n"_s));
    EXPECT_FALSE(page->hasUnsavedChanges());
    EXPECT_EQ(page->titleText(), u"New Document"_s);
    editor()->setPlainText(QString());
    EXPECT_TRUE(page->hasUnsavedChanges());
    EXPECT_EQ(page->findChild<QLabel*>(u"md_editor_line_count"_s)->text(), u"1 lines"_s);
    editor()->setPlainText(u"a\n"_s);
    EXPECT_EQ(page->findChild<QLabel*>(u"md_editor_line_count"_s)->text(), u"2 lines"_s);
}

TEST_F(MarkdownEditorPageTest, SaveAsNormalisesAndNeverReplaces)
{
    const std::pair<const char*, const char*> names[] = {
        {"/d/notes", "/d/notes.md"},
        {"/d/notes.MARKDOWN", "/d/notes.MARKDOWN"},
        {"/d/notes.txt", "/d/notes.txt.md"},
        {"/d/.md", "/d/.md.md"},
        {"/d.x/notes", "/d.x/notes.md"},
    };
    for (const auto& [chosen, expected] : names) {
        EXPECT_EQ(MarkdownEditorPage::normalizeMarkdownPath(QString::fromLatin1(chosen)), QString::fromLatin1(expected));
    }
    write(u"notes.md"_s, "old");
    editor()->setPlainText(u"# new"_s);
    io->nextSavePath = dir.filePath(u"notes"_s);
    testing::waitForTask(page->saveAs());
    EXPECT_EQ(contentOf(u"notes.md"_s), "old");
    EXPECT_EQ(contentOf(u"notes_1.md"_s), "# new");
    EXPECT_EQ(page->titleText(), u"notes_1.md"_s);
    EXPECT_FALSE(page->hasUnsavedChanges());
    EXPECT_EQ(feedback.state()->message, u"Saved to: notes_1.md"_s);
}

TEST_F(MarkdownEditorPageTest, SaveOfAnOpenedFileReplacesItInPlace)
{
    write(u"doc.md"_s, "first");
    io->nextOpenFile = dir.filePath(u"doc.md"_s);
    page->openFile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->text() == u"first"_s; }));
    EXPECT_EQ(page->titleText(), u"doc.md"_s);
    EXPECT_FALSE(page->hasUnsavedChanges());
    editor()->setPlainText(u"second"_s);
    ASSERT_TRUE(page->hasUnsavedChanges());
    testing::waitForTask(page->saveFile());
    EXPECT_EQ(contentOf(u"doc.md"_s), "second");
    EXPECT_TRUE(io->savedSuggestions.isEmpty());
    EXPECT_FALSE(page->hasUnsavedChanges());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"doc.md"_s});
}

TEST_F(MarkdownEditorPageTest, NewAsksBeforeDroppingUnsavedText)
{
    page->show();
    editor()->setPlainText(u"draft"_s);
    const auto dialogButton = [&](const QString& key) -> QPushButton* {
        auto* dialog = page->findChild<ResponsiveDialog*>(u"md_editor_unsaved_dialog"_s);
        return dialog && dialog->isVisible() ? dialog->findChild<QPushButton*>(key) : nullptr;
    };
    page->newFile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogButton(u"md_editor_dialog_cancel"_s) != nullptr; }));
    dialogButton(u"md_editor_dialog_cancel"_s)->click();
    EXPECT_EQ(page->text(), u"draft"_s);
    EXPECT_TRUE(page->hasUnsavedChanges());

    // Save on a new document whose dialog is cancelled keeps everything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->findChild<ResponsiveDialog*>(u"md_editor_unsaved_dialog"_s); }));
    page->newFile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogButton(u"md_editor_dialog_save"_s) != nullptr; }));
    dialogButton(u"md_editor_dialog_save"_s)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return io->savedSuggestions.size() == 1 && !page->isSaving(); }));
    EXPECT_EQ(page->text(), u"draft"_s);
    EXPECT_TRUE(page->hasUnsavedChanges());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->findChild<ResponsiveDialog*>(u"md_editor_unsaved_dialog"_s); }));
    page->newFile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogButton(u"md_editor_dialog_discard"_s) != nullptr; }));
    dialogButton(u"md_editor_dialog_discard"_s)->click();
    EXPECT_EQ(page->text(), MarkdownEditorPage::sampleDocument());
    EXPECT_EQ(page->titleText(), u"New Document"_s);
    EXPECT_FALSE(page->hasUnsavedChanges());
}

TEST_F(MarkdownEditorPageTest, OnlyAnEditMakesTheDocumentUnsaved)
{
    write(u"doc.md"_s, "first line\nsecond line");
    io->nextOpenFile = dir.filePath(u"doc.md"_s);
    page->openFile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->text() == u"first line\nsecond line"_s; }));
    for (QTextCursor::MoveOperation move : {QTextCursor::End, QTextCursor::Start, QTextCursor::Down, QTextCursor::NextWord}) {
        editor()->moveCursor(move);
        EXPECT_FALSE(page->hasUnsavedChanges()) << int(move);
    }
    editor()->moveCursor(QTextCursor::End, QTextCursor::KeepAnchor);
    EXPECT_FALSE(page->hasUnsavedChanges()) << "a selection is no edit";
    editor()->insertPlainText(u"!"_s);
    EXPECT_TRUE(page->hasUnsavedChanges());
}

TEST_F(MarkdownEditorPageTest, OpenAsksBeforeReplacingUnsavedText)
{
    page->show();
    write(u"doc.md"_s, "from disk");
    io->nextOpenFile = dir.filePath(u"doc.md"_s);
    editor()->setPlainText(u"draft"_s);
    const auto dialogButton = [&](const QString& key) -> QPushButton* {
        auto* dialog = page->findChild<ResponsiveDialog*>(u"md_editor_unsaved_dialog"_s);
        return dialog && dialog->isVisible() ? dialog->findChild<QPushButton*>(key) : nullptr;
    };
    page->openFile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogButton(u"md_editor_dialog_cancel"_s) != nullptr; }));
    EXPECT_TRUE(io->openTitles.isEmpty()) << "the question comes before the file picker";
    dialogButton(u"md_editor_dialog_cancel"_s)->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->text(), u"draft"_s);
    EXPECT_TRUE(page->hasUnsavedChanges());
    EXPECT_TRUE(io->openTitles.isEmpty());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->findChild<ResponsiveDialog*>(u"md_editor_unsaved_dialog"_s); }));
    page->openFile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogButton(u"md_editor_dialog_discard"_s) != nullptr; }));
    dialogButton(u"md_editor_dialog_discard"_s)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->text() == u"from disk"_s; }));
    EXPECT_EQ(page->titleText(), u"doc.md"_s);
    EXPECT_FALSE(page->hasUnsavedChanges());
}

TEST_F(MarkdownEditorPageTest, Screenshot)
{
    EXPECT_TRUE(testing::screenshotPage(new MarkdownEditorPage(feedback, io, [] {}), QSize(1280, 860), u"markdown_editor.png"_s));
}

}  // namespace
}  // namespace tolvane
