/*
 * Drives a Markdown editor page through its own widgets and public calls, checking its text,
 * title, files, messages and preview. The fixture gives the page a fake picker, a temporary
 * directory and a fake clock, so typing pauses are stepped by hand while worker results are
 * awaited in the real event loop. Tests that need to look inside background work swap the page's
 * jobs for ones that count, record or hold at a gate. That order matters: the first preview is
 * awaited before recording jobs go in, and a held job is let go before its task is awaited.
 */
#include "features/document_tools/text/pages/markdown/markdown_editor_page.h"
#include "features/document_tools/text/pages/markdown/markdown_preview_document.h"

#include "tests/features/document_tools/text/pages/fake_text_tool_io.h"
#include "tests/features/document_tools/text/pages/markdown_job_hold.h"
#include "tests/features/document_tools/text/pages/text_tool_screenshot.h"
#include "testing/coro/wait_for_task.h"

#include "features/document_tools/text/services/markdown_html.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/theme/app_theme.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/fake_clock/fake_clock.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

namespace tolvane {
namespace {

using namespace Qt::StringLiterals;

// Members are built in declaration order and destroyed in reverse. The clock is therefore in place
// before the page is built, and the page, which is given `feedback` and `io`, goes before both of
// them.
class MarkdownEditorPageTest : public ::testing::Test {
protected:
    // The constructor body runs after the member initialisers, so the page already exists here.
    // The set size keeps layout independent of a default.
    MarkdownEditorPageTest() { page->resize(1100, 700); }
    // Widgets are found by object name. A renamed widget gives null here, and the callers use the
    // result unchecked, so the names in this file must follow those in the page.
    QPlainTextEdit* editor() const { return page->findChild<QPlainTextEdit*>(u"md_editor_input"_s); }
    QString previewText() const { return page->findChild<QTextBrowser*>(u"md_editor_preview"_s)->toPlainText().trimmed(); }
    // Typing has paused, and the worker's rendering has arrived.
    void settlePreview()
    {
        // Two kinds of time are at work: the pause after typing runs on the fake clock and is
        // stepped by exactly the delay, while the worker runs in real time and needs the event
        // loop to deliver its result.
        clock.advance(MarkdownEditorPage::kPreviewDelayMs);
        // A failed ASSERT leaves this helper but not the test that called it, so the checks after
        // the call still run and may fail as well.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->previewPending(); }));
    }
    QPushButton* dialogButton(const QString& key) const
    {
        // The result is null while no question is up or it is still hidden, so the call can serve
        // as the condition of a wait. The tests that use it show the page first.
        auto* dialog = page->findChild<ResponsiveDialog*>(u"md_editor_unsaved_dialog"_s);
        return dialog && dialog->isVisible() ? dialog->findChild<QPushButton*>(key) : nullptr;
    }
    QByteArray contentOf(const QString& name) const
    {
        QFile file(dir.filePath(name));
        // The marker tells a file that does not exist from one that is empty, which would read as
        // an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    void write(const QString& name, const QByteArray& bytes)
    {
        // Opened without the Text flag, so bytes such as "\r\n" reach the disk unchanged on each
        // platform. Existing content is truncated, and the file is closed when `file` goes out of
        // scope.
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    ScopedFakeClock clock;
    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    std::shared_ptr<testing::FakeTextToolIo> io = std::make_shared<testing::FakeTextToolIo>();
    std::unique_ptr<MarkdownEditorPage> page = std::make_unique<MarkdownEditorPage>(feedback, io, [] {});
};

TEST_F(MarkdownEditorPageTest, StartsWithTheSampleAndCountsLines)
{
    EXPECT_TRUE(page->text().startsWith(u"# Markdown Editor\n"_s));
    EXPECT_TRUE(page->text().endsWith(u"*Start writing your document!*\n"_s));
    // The sample counts as a saved state: a fresh page can be left or replaced without a question.
    EXPECT_FALSE(page->hasUnsavedChanges());
    EXPECT_EQ(page->titleText(), u"New document"_s);
    editor()->setPlainText(QString());
    EXPECT_TRUE(page->hasUnsavedChanges());
    // An empty document still holds one block, so the count starts at 1. A trailing line feed
    // opens another block, which is why "a\n" below counts as 2.
    EXPECT_EQ(page->findChild<QLabel*>(u"md_editor_line_count"_s)->text(), u"1 lines"_s);
    editor()->setPlainText(u"a\n"_s);
    EXPECT_EQ(page->findChild<QLabel*>(u"md_editor_line_count"_s)->text(), u"2 lines"_s);
}

// A project README as they come: linked badges, inline and angle-bracket links, a numbered list
// with a nested one, a task list and a table with an aligned column.
constexpr char kReadme[] = R"md(# Project

[![Build](https://ci.example.org/badge.svg)](https://ci.example.org/project) [![Docs](https://img.example.org/docs.svg)](https://docs.example.org)

See the [manual](https://example.org/manual "Manual") and <https://example.org/faq>, or www.example.org.

1. First
2. Second
   - nested a
   - nested b
3. Third

- [x] parse
- [ ] render

| Option | Default |
|--------|--------:|
| `-v`   | off     |
| `-j`   | 4       |
)md";

// Every link target of the preview in document order, one per run of linked text or image.
QStringList anchorsOf(const QTextDocument& document)
{
    QStringList anchors;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A fragment is a run of text in one format. A link whose text is partly emphasised is
        // therefore split into several fragments with the same target.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Comparing with the last target folds such fragments into one entry. Two neighbouring
            // links to the same address would be folded too, so test documents need different
            // targets side by side.
            if (format.isAnchor() && (anchors.isEmpty() || anchors.last() != format.anchorHref())) {
                anchors.append(format.anchorHref());
            }
        }
    }
    return anchors;
}

TEST_F(MarkdownEditorPageTest, ThePreviewKeepsLinksListsAndTablesOfAReadme)
{
    editor()->setPlainText(QString::fromUtf8(kReadme));
    settlePreview();
    const QTextDocument& preview = *page->findChild<QTextBrowser*>(u"md_editor_preview"_s)->document();
    EXPECT_EQ(anchorsOf(preview), (QStringList{u"https://ci.example.org/project"_s, u"https://docs.example.org"_s,
                                               u"https://example.org/manual"_s, u"https://example.org/faq"_s,
                                               u"http://www.example.org"_s}));
    int items = 0;
    QStringList tasks;
    for (QTextBlock block = preview.begin(); block.isValid(); block = block.next()) {
        if (block.textList() != nullptr) {
            ++items;
            if (block.text().startsWith(u"☑"_s) || block.text().startsWith(u"☐"_s)) {
                tasks.append(block.text());
            }
        }
    }
    // Three numbered items, two nested ones and two tasks make 7. Nested items are blocks of their
    // own, so they count beside their parent.
    EXPECT_EQ(items, 7);
    EXPECT_EQ(tasks, (QStringList{u"☑ parse"_s, u"☐ render"_s}));
    QTextTable* table = nullptr;
    for (QTextFrame* frame : preview.rootFrame()->childFrames()) {
        // QTextTable derives from QTextFrame, so a table turns up among the root's child frames.
        // The cast gives null for other frames, and the first table found is kept.
        table = table ? table : qobject_cast<QTextTable*>(frame);
    }
    ASSERT_NE(table, nullptr);
    // The header and two body rows make 3; the dashed delimiter row sets alignment and is no row
    // of the table.
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(table->columns(), 2);
    // Rows and columns count from 0, so (2, 1) is the default of `-j`.
    EXPECT_EQ(table->cellAt(2, 1).firstCursorPosition().block().text(), u"4"_s);
}

TEST_F(MarkdownEditorPageTest, SaveAsNormalisesAndNeverReplaces)
{
    // An existing Markdown extension is kept in whatever case it is written, and another extension
    // stays with ".md" added after it. A name that is nothing but ".md" counts as having no
    // extension, and a dot in a directory name does not count as one.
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
    // The chosen name "notes" becomes "notes.md", which this file already occupies. The save has
    // to move on to "notes_1.md" and leave "old" as it is.
    write(u"notes.md"_s, "old");
    editor()->setPlainText(u"# new"_s);
    io->nextSavePath = dir.filePath(u"notes"_s);
    testing::waitForTask(page->saveAs());
    EXPECT_EQ(contentOf(u"notes.md"_s), "old");
    EXPECT_EQ(contentOf(u"notes_1.md"_s), "# new");
    // The title and the message name the file really written, not the one chosen in the picker.
    EXPECT_EQ(page->titleText(), u"notes_1.md"_s);
    EXPECT_FALSE(page->hasUnsavedChanges());
    EXPECT_EQ(feedback.state()->message, u"Saved to: notes_1.md"_s);
}

TEST_F(MarkdownEditorPageTest, SaveOfAnOpenedFileReplacesItInPlace)
{
    write(u"doc.md"_s, "first");
    io->nextOpenFile = dir.filePath(u"doc.md"_s);
    page->openFile();
    // Opening finishes later, in the event loop, so the test polls for the text instead of
    // checking straight after the call.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->text() == u"first"_s; }));
    EXPECT_EQ(page->titleText(), u"doc.md"_s);
    EXPECT_FALSE(page->hasUnsavedChanges());
    editor()->setPlainText(u"second"_s);
    ASSERT_TRUE(page->hasUnsavedChanges());
    testing::waitForTask(page->saveFile());
    EXPECT_EQ(contentOf(u"doc.md"_s), "second");
    // The fake notes a suggestion when it is asked for a save path. An empty list shows that a
    // document which already has a file is saved without asking.
    EXPECT_TRUE(io->savedSuggestions.isEmpty());
    EXPECT_FALSE(page->hasUnsavedChanges());
    // One file in the directory means the save made no numbered copy such as "doc_1.md", which is
    // what Save As would do with a taken name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"doc.md"_s});
}

// Characters the text view keeps in a line but would give back changed as plain text (a no-break
// space as a space, a line separator as a line feed) are saved as they were opened.
TEST_F(MarkdownEditorPageTest, ASaveWritesBackTheCharactersItOpened)
{
    // The literal is split after \xA0 because a hex escape takes in as many hex digits as follow,
    // and the "b" of "break" is one.
    const QByteArray opened("no\xC2\xA0" "break, line\xE2\x80\xA8" "separator, tab\t, mark\xEF\xBB\xBF.\n");
    write(u"odd.md"_s, opened);
    io->nextOpenFile = dir.filePath(u"odd.md"_s);
    page->openFile();
    // The wait is for the path and not for the text. If the text came back changed, the comparison
    // below would then show the difference instead of the wait timing out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->currentFilePath().has_value(); }))
        << (feedback.state() ? feedback.state()->message.toStdString() : "no message");
    EXPECT_EQ(page->text().toUtf8(), opened);
    // A real edit is made before saving, so the bytes written come from the edited document. The
    // file ends in a line feed, so "end" lands on the last, empty line.
    editor()->moveCursor(QTextCursor::End);
    editor()->insertPlainText(u"end"_s);
    testing::waitForTask(page->saveFile());
    EXPECT_EQ(contentOf(u"odd.md"_s), opened + "end");
    EXPECT_FALSE(page->hasUnsavedChanges());
}

TEST_F(MarkdownEditorPageTest, NewAsksBeforeDroppingUnsavedText)
{
    page->show();
    editor()->setPlainText(u"draft"_s);
    const auto dialogButton = [&](const QString& key) -> QPushButton* {
        auto* dialog = page->findChild<ResponsiveDialog*>(u"md_editor_unsaved_dialog"_s);
        return dialog && dialog->isVisible() ? dialog->findChild<QPushButton*>(key) : nullptr;
    };
    // The call returns before the question is answered, so the button is polled for and then
    // clicked from here.
    page->newFile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogButton(u"md_editor_dialog_cancel"_s) != nullptr; }));
    dialogButton(u"md_editor_dialog_cancel"_s)->click();
    EXPECT_EQ(page->text(), u"draft"_s);
    EXPECT_TRUE(page->hasUnsavedChanges());

    // Escape is Cancel: the question closes and keeps the text.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->findChild<ResponsiveDialog*>(u"md_editor_unsaved_dialog"_s); }));
    // The old dialog has to be gone before New is called again, or the lookup by name could find
    // the closing one and click its button.
    page->newFile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogButton(u"md_editor_dialog_cancel"_s) != nullptr; }));
    QTest::keyClick(page->findChild<ResponsiveDialog*>(u"md_editor_unsaved_dialog"_s), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->findChild<ResponsiveDialog*>(u"md_editor_unsaved_dialog"_s); }))
        << "Escape closes the question";
    EXPECT_EQ(page->text(), u"draft"_s);
    EXPECT_TRUE(page->hasUnsavedChanges());

    // Save on a new document whose dialog is cancelled keeps everything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->findChild<ResponsiveDialog*>(u"md_editor_unsaved_dialog"_s); }));
    page->newFile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogButton(u"md_editor_dialog_save"_s) != nullptr; }));
    dialogButton(u"md_editor_dialog_save"_s)->click();
    // No save path was set, so the fake picker answers as if cancelled. One suggestion proves it
    // was asked, and the end of saving shows that the cancelled save has finished before the text
    // is checked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return io->savedSuggestions.size() == 1 && !page->isSaving(); }));
    EXPECT_EQ(page->text(), u"draft"_s);
    EXPECT_TRUE(page->hasUnsavedChanges());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->findChild<ResponsiveDialog*>(u"md_editor_unsaved_dialog"_s); }));
    page->newFile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogButton(u"md_editor_dialog_discard"_s) != nullptr; }));
    dialogButton(u"md_editor_dialog_discard"_s)->click();
    // Discard is the one answer here that lets New go ahead. The page then returns to its starting
    // state: the sample, no file name and nothing unsaved.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->text() == MarkdownEditorPage::sampleDocument(); }));
    EXPECT_EQ(page->titleText(), u"New document"_s);
    EXPECT_FALSE(page->hasUnsavedChanges());
}

TEST_F(MarkdownEditorPageTest, OnlyAnEditMakesTheDocumentUnsaved)
{
    write(u"doc.md"_s, "first line\nsecond line");
    io->nextOpenFile = dir.filePath(u"doc.md"_s);
    page->openFile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->text() == u"first line\nsecond line"_s; }));
    // These moves change the cursor and not the text. The operation's number is printed on failure
    // to tell which move it was.
    for (QTextCursor::MoveOperation move : {QTextCursor::End, QTextCursor::Start, QTextCursor::Down, QTextCursor::NextWord}) {
        editor()->moveCursor(move);
        EXPECT_FALSE(page->hasUnsavedChanges()) << int(move);
    }
    // The cursor was left short of the end by the moves above, so going to End with the anchor
    // kept makes a real, non-empty selection.
    editor()->moveCursor(QTextCursor::End, QTextCursor::KeepAnchor);
    EXPECT_FALSE(page->hasUnsavedChanges()) << "a selection is no edit";
    // Inserting replaces the selection, so this edit both removes and adds text.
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
    // One turn of the event loop gives an open that carried on after Cancel the chance to show
    // itself before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(page->text(), u"draft"_s);
    EXPECT_TRUE(page->hasUnsavedChanges());
    EXPECT_TRUE(io->openTitles.isEmpty());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->findChild<ResponsiveDialog*>(u"md_editor_unsaved_dialog"_s); }));
    page->openFile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogButton(u"md_editor_dialog_discard"_s) != nullptr; }));
    dialogButton(u"md_editor_dialog_discard"_s)->click();
    // After Discard the same request goes on by itself to the picker and the file; Open is not
    // called a second time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->text() == u"from disk"_s; }));
    EXPECT_EQ(page->titleText(), u"doc.md"_s);
    EXPECT_FALSE(page->hasUnsavedChanges());
}

// A save writes the text it took when it started. What is typed while the write runs is not in the
// file: it stays unsaved, and New asks before dropping it.
TEST_F(MarkdownEditorPageTest, TextTypedWhileASaveRunsStaysUnsaved)
{
    page->show();
    // Both ways of saving a document without a file are covered. Save is given the full name
    // "a.md", while Save As is given "b" and has to write "b.md".
    const struct {
        const char* name;
        std::function<QCoro::Task<>(MarkdownEditorPage&)> save;
        QString chosen;
        QString written;
    } saves[] = {
        {"save", [](MarkdownEditorPage& p) { return p.saveFile(); }, u"a.md"_s, u"a.md"_s},
        {"save as", [](MarkdownEditorPage& p) { return p.saveAs(); }, u"b"_s, u"b.md"_s},
    };
    for (const auto& [name, save, chosen, written] : saves) {
        SCOPED_TRACE(name);
        testing::JobHold hold;
        page->setJobs(hold.heldWrites());
        editor()->setPlainText(u"draft"_s);
        io->nextSavePath = dir.filePath(chosen);
        // The task starts running when it is called, so the text to write, "draft", is taken here,
        // before the typing below.
        QCoro::Task<> saving = save(*page);
        // Waiting until the write has reached the gate makes sure that the typing falls within the
        // save and not before it.
        ASSERT_TRUE(hold.waitForEntry());
        // setPlainText leaves the cursor at the start, so without this move the new words would go
        // in front of "draft".
        editor()->moveCursor(QTextCursor::End);
        editor()->insertPlainText(u" typed meanwhile"_s);
        // The gate has to open before the task is awaited; the other way round, the wait would
        // stand on a write that cannot go on.
        hold.letGo();
        testing::waitForTask(std::move(saving));

        EXPECT_EQ(contentOf(written), "draft");
        // The document takes the file's path and name although its text has moved on: where it is
        // saved and whether it is saved are kept apart.
        EXPECT_EQ(page->currentFilePath(), dir.filePath(written));
        EXPECT_EQ(page->titleText(), written);
        EXPECT_TRUE(page->hasUnsavedChanges());
        EXPECT_TRUE(page->findChild<QLabel*>(u"md_editor_unsaved"_s)->isVisible());
        page->newFile();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogButton(u"md_editor_dialog_cancel"_s) != nullptr; }));
        dialogButton(u"md_editor_dialog_cancel"_s)->click();
        EXPECT_EQ(page->text(), u"draft typed meanwhile"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->findChild<ResponsiveDialog*>(u"md_editor_unsaved_dialog"_s); }));

        // Saved again with nothing typed meanwhile, the document is saved.
        page->setJobs(MarkdownEditorJobs::standard());
        // The usual jobs are back, so this write does not stop at the gate and can be awaited
        // directly.
        testing::waitForTask(page->saveFile());
        EXPECT_EQ(contentOf(written), "draft typed meanwhile");
        EXPECT_FALSE(page->hasUnsavedChanges());
        // With nothing unsaved, New replaces the text at once, which is why no wait is needed. It
        // also drops the path, so the next case starts again from a document without a file.
        page->newFile();
        EXPECT_EQ(page->text(), MarkdownEditorPage::sampleDocument());
    }
}

// A document opened while a save of the one before runs keeps its own file: the save's end does
// not give it the path written.
TEST_F(MarkdownEditorPageTest, ASaveThatEndsAfterOpenLeavesTheOpenedDocumentAlone)
{
    page->show();
    write(u"doc.md"_s, "from disk");
    testing::JobHold hold;
    page->setJobs(hold.heldWrites());
    editor()->setPlainText(u"draft"_s);
    io->nextSavePath = dir.filePath(u"old"_s);
    // This save is held at its write while the rest of the open takes place. The hold applies to
    // writes, so reading the other file can finish meanwhile.
    QCoro::Task<> saving = page->saveAs();
    ASSERT_TRUE(hold.waitForEntry());
    io->nextOpenFile = dir.filePath(u"doc.md"_s);
    page->openFile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogButton(u"md_editor_dialog_discard"_s) != nullptr; }));
    dialogButton(u"md_editor_dialog_discard"_s)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->text() == u"from disk"_s; }));
    hold.letGo();
    testing::waitForTask(std::move(saving));

    // Discarding the text does not take back a write already under way: the file still gets what
    // the save took at its start.
    EXPECT_EQ(contentOf(u"old.md"_s), "draft");
    EXPECT_EQ(page->currentFilePath(), dir.filePath(u"doc.md"_s));
    EXPECT_EQ(page->titleText(), u"doc.md"_s);
    EXPECT_FALSE(page->hasUnsavedChanges());
}

// Typing into a long document must not render it per key on the UI thread: the preview follows
// once typing pauses, rendered once, on a worker.
TEST_F(MarkdownEditorPageTest, KeystrokesRenderThePreviewOnceOffTheUiThread)
{
    // The rendering made for the sample has to be in first, or it could be counted among those the
    // typing causes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->previewPending(); }));
    EXPECT_TRUE(previewText().startsWith(u"Markdown Editor"_s)) << previewText().toStdString();
    struct Renders {
        std::atomic<int> count = 0;
        std::atomic<int> onTheUiThread = 0;
    };
    // The counters are atomic because rendering runs on another thread, and shared so that a job
    // still running keeps them alive.
    auto renders = std::make_shared<Renders>();
    MarkdownEditorJobs jobs = MarkdownEditorJobs::standard();
    // `ui` is read once, here on the test's thread, and compared inside the job with the thread it
    // really runs on.
    jobs.render = [renders, ui = QThread::currentThread()](const QString& markdown) {
        ++renders->count;
        renders->onTheUiThread += QThread::currentThread() == ui ? 1 : 0;
        return markdownToHtml(markdown);
    };
    page->setJobs(jobs);

    editor()->setPlainText(u"# T"_s);
    editor()->moveCursor(QTextCursor::End);
    for (const QChar key : u"itle words"_s) {
        editor()->insertPlainText(QString(key));
        // One millisecond short of the delay passes after each of the ten keys. Together that is
        // far more than one delay, so a timer that was not restarted by a key would fire and raise
        // the count.
        clock.advance(MarkdownEditorPage::kPreviewDelayMs - 1);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(renders->count, 0) << "rendered while typing";
    EXPECT_TRUE(page->previewPending());
    settlePreview();
    EXPECT_EQ(renders->count, 1);
    EXPECT_EQ(renders->onTheUiThread, 0);
    EXPECT_EQ(previewText(), u"Title words"_s);
}

// A rendering that ends after a newer one was shown is of a text that is gone: it is dropped.
TEST_F(MarkdownEditorPageTest, AStaleRenderingNeverReplacesANewerOne)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->previewPending(); }));
    testing::JobHold hold;
    MarkdownEditorJobs jobs = MarkdownEditorJobs::standard();
    // The old text alone stops at the gate; the new one is rendered straight through and so
    // overtakes it. The lambda captures the gates and not `hold`, which is local to the test.
    jobs.render = [gates = hold.gates](const QString& markdown) {
        if (markdown == u"# old"_s) {
            testing::JobHold::pass(gates);
        }
        return markdownToHtml(markdown);
    };
    page->setJobs(jobs);

    editor()->setPlainText(u"# old"_s);
    clock.advance(MarkdownEditorPage::kPreviewDelayMs);
    // The old rendering has to be on the worker before the text changes, or the new text could
    // replace it before it started.
    ASSERT_TRUE(hold.waitForEntry());
    editor()->setPlainText(u"# new"_s);
    clock.advance(MarkdownEditorPage::kPreviewDelayMs);
    // The old rendering is still held at this point, so the wait is for the text shown and not for
    // the preview to be idle.
    ASSERT_TRUE(QTest::qWaitFor([&] { return previewText() == u"new"_s; }));
    hold.letGo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->previewPending(); }));
    EXPECT_EQ(previewText(), u"new"_s);
}

// What the preview jobs saw: the markdown each rendering was given, and the documents made with
// the thread they were made on.
struct PreviewRecord {
    struct Built {
        // Kept for comparing addresses. The page owns the document and may have deleted it since,
        // so it must not be dereferenced.
        QTextDocument* document;
        bool onTheUiThread;
        QString styleSheet;
    };
    // Copies, taken while no job writes.
    QStringList rendered()
    {
        const std::lock_guard hold(lock);
        return rendered_;
    }
    std::vector<Built> built()
    {
        const std::lock_guard hold(lock);
        return built_;
    }

    // The record is passed its own shared pointer so that the jobs can hold it: one still running
    // when a test ends then writes to a live object. Call it on the UI thread, as the thread
    // compared against is read here.
    MarkdownEditorJobs jobs(const std::shared_ptr<PreviewRecord>& self)
    {
        MarkdownEditorJobs jobs = MarkdownEditorJobs::standard();
        // The standard function is copied into the capture before `jobs.render` is replaced, so
        // the wrapper calls the standard one and not itself.
        jobs.render = [self, render = jobs.render](const QString& markdown) {
            // The lock is kept until the rendering returns, so a reader of the record waits for it
            // to end.
            const std::lock_guard hold(self->lock);
            self->rendered_.append(markdown);
            return render(markdown);
        };
        jobs.buildPreview = [self, build = jobs.buildPreview, ui = QThread::currentThread()](const QString& html,
                                                                                         const MarkdownPreviewLook& look) {
            // The document is built before the lock is taken, so the lock covers just the note
            // about it. Its address stays the same when ownership moves on to the caller.
            std::unique_ptr<MarkdownPreviewDocument> document = build(html, look);
            const std::lock_guard hold(self->lock);
            self->built_.push_back({document.get(), QThread::currentThread() == ui, look.styleSheet});
            return document;
        };
        return jobs;
    }

private:
    std::mutex lock;
    QStringList rendered_;
    std::vector<Built> built_;
};

// A long document is not laid out by the UI thread: the preview's document is made on a worker
// from the document's first whole lines within the bound, and the view only takes it; a line says
// how much it shows. A short one is shown whole, and the line goes.
TEST_F(MarkdownEditorPageTest, ThePreviewIsMadeOnAWorkerFromAtMostTheBoundsFirstLines)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->previewPending(); }));
    auto record = std::make_shared<PreviewRecord>();
    page->setJobs(record->jobs(record));
    QStringList lines;
    qsizetype length = 0;
    for (int i = 0; length <= MarkdownEditorPage::kPreviewMaxCharacters + 1000; ++i) {
        lines << u"Line %1 of a long document, with *emphasis*."_s.arg(i);
        length += lines.last().size() + 1;
    }
    editor()->setPlainText(lines.join(u'\n'));
    settlePreview();

    auto* browser = page->findChild<QTextBrowser*>(u"md_editor_preview"_s);
    const QStringList rendered = record->rendered();
    const std::vector<PreviewRecord::Built> built = record->built();
    ASSERT_EQ(rendered.size(), 1);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_FALSE(built[0].onTheUiThread);
    // Comparing addresses rules out a copy: a document laid out anew for the view would have
    // another one.
    EXPECT_EQ(browser->document(), built[0].document) << "the view shows the document made on the worker";
    const QString shown = rendered[0];
    EXPECT_LE(shown.size(), MarkdownEditorPage::kPreviewMaxCharacters);
    // The text given to the renderer has no line feed after its last line, so two line feeds mean
    // three lines.
    const qsizetype wholeLines = shown.count(u'\n') + 1;
    EXPECT_EQ(shown, lines.mid(0, wholeLines).join(u'\n')) << "whole lines from the start";
    // Adding the next line would cost its characters and one line feed. That this goes over the
    // bound shows that no line which still fitted was left out.
    EXPECT_GT(shown.size() + 1 + lines[wholeLines].size(), MarkdownEditorPage::kPreviewMaxCharacters)
        << "as many as the bound holds";
    // The page is not shown in this test, so isVisible would be false either way. isVisibleTo asks
    // whether the notice would show along with the page.
    ASSERT_TRUE(page->previewNotice()->isVisibleTo(page.get()));
    EXPECT_EQ(page->previewNotice()->text(), u"The document is long: the preview shows lines 1 to %1 of %2."_s
                                                 .arg(wholeLines)
                                                 .arg(lines.size()));

    editor()->setPlainText(u"# Short"_s);
    settlePreview();
    EXPECT_EQ(record->rendered().last(), u"# Short"_s);
    EXPECT_EQ(browser->document(), record->built().back().document);
    EXPECT_FALSE(page->previewNotice()->isVisibleTo(page.get()));
}

// A theme change makes the preview again in the new look, on a worker, and the view takes it.
TEST_F(MarkdownEditorPageTest, AThemeChangeMakesThePreviewAgainOffTheUiThread)
{
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    auto* shown = new MarkdownEditorPage(feedback, io, [] {});
    test::ThemedPlacement placed(shown, light);
    // The first preview, in the light theme, has to be finished before the recorder goes in, so
    // that the record holds what the theme change made.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown->previewPending(); }));
    auto record = std::make_shared<PreviewRecord>();
    shown->setJobs(record->jobs(record));

    placed.setTheme(dark);
    // The preview may not be pending yet right after the theme is set, so the wait also asks for a
    // document made since.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !record->built().empty() && !shown->previewPending(); }))
        << "the theme change made the preview again";
    const std::vector<PreviewRecord::Built> built = record->built();
    EXPECT_FALSE(built.back().onTheUiThread);
    EXPECT_TRUE(built.back().styleSheet.contains(dark.colorScheme.onSurface.name())) << built.back().styleSheet.toStdString();
    auto* browser = shown->findChild<QTextBrowser*>(u"md_editor_preview"_s);
    EXPECT_EQ(browser->document(), built.back().document);
    // The view's ground follows the theme too: in its margin the surface the editor beside it
    // shows, not white.
    auto* editor = shown->findChild<QPlainTextEdit*>(u"md_editor_input"_s);
    EXPECT_EQ(placed.colourAt(browser->viewport(), QPoint(4, 4)), placed.colourAt(editor->viewport(), QPoint(4, 4)));
    // Lightness runs from 0 to 255, so below 128 is the dark half. Without this, two grounds
    // equally light would pass the comparison above.
    EXPECT_LT(placed.colourAt(browser->viewport(), QPoint(4, 4)).lightness(), 128);
}

// A link in the preview is drawn in the theme's accent: without its own colour it took the
// application's link blue, which can hardly be read on the dark theme's surface.
TEST_F(MarkdownEditorPageTest, LinksInThePreviewTakeTheThemesAccent)
{
    for (const ThemeData& theme : {AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor),
                                   AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)}) {
        SCOPED_TRACE(theme.brightness() == Brightness::dark ? "dark" : "light");
        auto* shown = new MarkdownEditorPage(feedback, io, [] {});
        test::ThemedPlacement placed(shown, theme);
        shown->findChild<QPlainTextEdit*>(u"md_editor_input"_s)->setPlainText(u"See [the guide](https://example.org)."_s);
        // The clock is stepped directly because settlePreview waits for the fixture's page, and
        // this one is another.
        clock.advance(MarkdownEditorPage::kPreviewDelayMs);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown->previewPending(); }));
        // An empty value tells a preview without a link from a link in the wrong colour.
        std::optional<QColor> linkColour;
        const QTextDocument* document = shown->findChild<QTextBrowser*>(u"md_editor_preview"_s)->document();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat().isAnchor()) {
                    linkColour = it.fragment().charFormat().foreground().color();
                }
            }
        }
        ASSERT_TRUE(linkColour.has_value()) << "the preview holds the link";
        EXPECT_EQ(linkColour->name(), theme.colorScheme.primary.name());
    }
}

// A long file goes into the editor a bounded part at a time, one part per turn, so that opening
// it never holds the UI thread for the whole text; until it is all in, nothing can be typed or
// saved, and the preview is made once, of the whole.
TEST_F(MarkdownEditorPageTest, ALongFileGoesIntoTheEditorInBoundedPartsAndIsOnlySavedWhole)
{
    QByteArray bytes;
    // The size is over three load steps, so the file needs several parts. The text is plain ASCII,
    // so its bytes and characters count the same.
    for (int i = 0; bytes.size() < 3 * MarkdownEditorPage::kLoadStepCharacters + 5000; ++i) {
        bytes += "Line " + QByteArray::number(i) + " of a long file, ended as Windows ends lines\r\n";
    }
    write(u"long.md"_s, bytes);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->previewPending(); }));
    auto record = std::make_shared<PreviewRecord>();
    page->setJobs(record->jobs(record));
    // What the page is while the second part goes in, and a Save pressed then.
    struct DuringLoad {
        // The three flags start at the opposite of what is expected, so the checks fail if the
        // handler below never gets to the second part.
        bool loading = false;
        bool readOnly = false;
        bool saveEnabled = true;
        qsizetype held = 0;
    } during;
    int parts = 0;
    int largestPart = 0;
    std::optional<QCoro::Task<>> saveDuringLoad;
    auto* save = page->findChild<QToolButton*>(u"md_editor_save"_s);
    // The signal arrives while the part is being inserted, which lets the handler see the page in
    // the middle of loading. Its last argument is the number of characters added.
    QObject::connect(editor()->document(), &QTextDocument::contentsChange, page.get(), [&](int, int, int added) {
        largestPart = std::max(largestPart, added);
        // The second part is neither the first nor the last, so the page is surely part-way
        // through. Changes that just remove text are not counted.
        if (added > 0 && ++parts == 2) {
            during = {page->isLoading(), editor()->isReadOnly(), save->isEnabled(), page->text().size()};
            // The handler runs inside the insertion and cannot wait there, so the task is kept and
            // awaited once the load is over.
            saveDuringLoad = page->saveFile();
        }
    });
    io->nextOpenFile = dir.filePath(u"long.md"_s);
    page->openFile();
    // Not loading and not pending also holds before the load begins, so the number of parts is
    // needed to show that it took place.
    ASSERT_TRUE(QTest::qWaitFor([&] { return parts > 3 && !page->isLoading() && !page->previewPending(); }));
    EXPECT_TRUE(during.loading);
    EXPECT_TRUE(during.readOnly);
    EXPECT_FALSE(during.saveEnabled);
    EXPECT_LT(during.held, bytes.size());
    ASSERT_TRUE(saveDuringLoad.has_value());
    testing::waitForTask(std::move(*saveDuringLoad));
    EXPECT_EQ(contentOf(u"long.md"_s), bytes) << "nothing is saved of a text in part";
    // The lines as the editor holds them: every "\r\n" one line end, none cut in two.
    EXPECT_EQ(page->text(), QString::fromUtf8(bytes).replace(u"\r\n"_s, u"\n"_s));
    EXPECT_LE(largestPart, MarkdownEditorPage::kLoadStepCharacters + 1);
    EXPECT_FALSE(editor()->isReadOnly());
    EXPECT_FALSE(page->hasUnsavedChanges());
    // The file ends with a line end, which leaves an empty last line: one more than the line ends
    // counted.
    EXPECT_EQ(page->findChild<QLabel*>(u"md_editor_line_count"_s)->text(),
              u"%1 lines"_s.arg(bytes.count("\r\n") + 1));
    ASSERT_EQ(record->rendered().size(), 1);
    EXPECT_TRUE(record->rendered()[0].startsWith(u"Line 0 of a long file"_s));
}

// A long text still going into the editor when New takes its place, or when the page goes: no
// more of it goes in, and the page is not touched again.
TEST_F(MarkdownEditorPageTest, ALongTextStillGoingInStopsWhenNewTakesItsPlaceOrThePageGoes)
{
    QByteArray bytes;
    // Six load steps leave plenty still to go in when the loading is first noticed, so there is
    // something to stop.
    for (int i = 0; bytes.size() < 6 * MarkdownEditorPage::kLoadStepCharacters; ++i) {
        bytes += "Line " + QByteArray::number(i) + " of a long file\n";
    }
    write(u"long.md"_s, bytes);
    for (const bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "the page goes" : "New");
        auto shown = std::make_unique<MarkdownEditorPage>(feedback, io, [] {});
        io->nextOpenFile = dir.filePath(u"long.md"_s);
        shown->openFile();
        // One part goes in per turn, and the wait looks between turns.
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown->isLoading(); }));
        // QPointer turns null when its object is destroyed, so it can be asked about the document
        // after the page that owned it has gone.
        const QPointer<QTextDocument> document = shown->findChild<QPlainTextEdit*>(u"md_editor_input"_s)->document();
        if (leave) {
            shown.reset();
        } else {
            // New during a load asks no question: the page is no longer loading when the call
            // returns.
            shown->newFile();
            EXPECT_FALSE(shown->isLoading());
        }
        // At one part per turn, eight turns are more than enough for leftover parts to show up,
        // either as text after the sample or as a call on a page already gone.
        for (int turn = 0; turn < 8; ++turn) {
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(document.isNull(), leave);
        if (!leave) {
            EXPECT_EQ(shown->text(), MarkdownEditorPage::sampleDocument());
            EXPECT_FALSE(shown->hasUnsavedChanges());
            EXPECT_TRUE(shown->findChild<QToolButton*>(u"md_editor_save"_s)->isEnabled());
        }
    }
}

// Save in the question about unsaved changes while a save is still writing: the question waits
// for that save, and New follows once the document is saved, by that save or, for text typed
// while it wrote, by one more.
TEST_F(MarkdownEditorPageTest, SaveInTheQuestionWaitsForTheSaveUnderWay)
{
    page->show();
    const struct {
        const char* name;
        QString typedMeanwhile;
        QByteArray saved;
    } cases[] = {{"nothing typed meanwhile", QString(), "draft"},
                 {"text typed meanwhile", u" and more"_s, "draft and more"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::JobHold hold;
        page->setJobs(hold.heldWrites());
        editor()->setPlainText(u"draft"_s);
        io->nextSavePath = dir.filePath(u"draft.md"_s);
        // The task is not kept, as the save's end is followed through the page's own state below.
        launchGuarded(page->saveAs());
        ASSERT_TRUE(hold.waitForEntry());
        editor()->moveCursor(QTextCursor::End);
        editor()->insertPlainText(c.typedMeanwhile);
        // New asks even when nothing was typed, because the first save has not finished and
        // "draft" is still unsaved.
        page->newFile();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogButton(u"md_editor_dialog_save"_s) != nullptr; }));
        dialogButton(u"md_editor_dialog_save"_s)->click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(page->text().startsWith(u"draft"_s)) << "nothing is replaced before the save has ended";

        hold.letGo();
        if (!c.typedMeanwhile.isEmpty()) {
            // The follow-up save stops at the same gate, so it needs a second release. For "draft
            // and more", the first write stores "draft" and the second one the whole text.
            ASSERT_TRUE(hold.waitForEntry()) << "the text typed meanwhile is saved too";
            hold.letGo();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->text() == MarkdownEditorPage::sampleDocument(); }));
        EXPECT_EQ(contentOf(u"draft.md"_s), c.saved);
        EXPECT_EQ(page->titleText(), u"New document"_s);
        EXPECT_FALSE(page->hasUnsavedChanges());
        EXPECT_FALSE(page->isSaving());
        // Save As does not replace an existing file, so a leftover "draft.md" would send the next
        // case to "draft_1.md" and its check would read the wrong file.
        QFile::remove(dir.filePath(u"draft.md"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->findChild<ResponsiveDialog*>(u"md_editor_unsaved_dialog"_s); }));
    }
}

TEST_F(MarkdownEditorPageTest, Screenshot)
{
    auto* shown = new MarkdownEditorPage(feedback, io, [] {});
    // The preview arrives from a worker; without this wait the picture could be taken with the
    // preview still empty.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown->previewPending(); }));
    EXPECT_TRUE(testing::screenshotPage(shown, QSize(1280, 860), u"markdown_editor.png"_s));
}

}  // namespace
}  // namespace tolvane
