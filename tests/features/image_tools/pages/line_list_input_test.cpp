/*
 * Drives a LineListInput through its public calls, its child widgets and synthetic mouse, drag and
 * clipboard input, then reads back the text, the button state and the widget positions. Each test
 * builds the input from params(), whose edit callback bumps a counter on the test's stack, and
 * places it in a themed window before touching it. Events are pumped after changes that need a
 * layout, because clicks, drop points and position checks depend on real geometry.
 */
#include "features/image_tools/presentation/pages/batch_code_common/line_list_input.h"

#include "core/theme/app_theme.h"

#include "testing/themed_placement/themed_placement.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace tolvane {
namespace {

using test::ThemedPlacement;

// The callback keeps the raw pointer, so the counter must outlive the input; the tests declare it
// before the placement for that reason. The "lines" prefix is what the child lookups build on:
// lines_clear, lines_content and lines_count.
LineListInput::Params params(int* edits)
{
    return {.title = QStringLiteral("Input"),
            .hint = QStringLiteral("One per line"),
            .clearLabel = QStringLiteral("Clear"),
            .keyPrefix = QStringLiteral("lines"),
            .onEdited = [edits] { ++*edits; }};
}

// The clear button empties the field, which reports the edit like any other; it is there only
// while the page says there are lines.
TEST(LineListInput, ClearEmptiesTheFieldWhileThereAreLines)
{
    int edits = 0;
    auto* input = new LineListInput(params(&edits));
    ThemedPlacement placed(input, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    auto* clear = input->findChild<QPushButton*>(QStringLiteral("lines_clear"));
    ASSERT_NE(clear, nullptr);
    // field() must be the very widget registered under the content key, so the later steps can use
    // either way to reach it.
    ASSERT_EQ(input->findChild<QPlainTextEdit*>(QStringLiteral("lines_content")), input->field());

    // This is the first of the two edits counted below: setting text from code reports an edit
    // just as typing would.
    input->field()->setPlainText(QStringLiteral("a\nb"));
    input->showCount(QStringLiteral("2 items"), true);
    // The button has to be laid out and really visible before the click, since mouseClick aims at
    // the centre of its current geometry.
    QApplication::processEvents();
    EXPECT_EQ(input->findChild<QLabel*>(QStringLiteral("lines_count"))->text(), QStringLiteral("2 items"));
    ASSERT_TRUE(clear->isVisible());
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_TRUE(input->field()->toPlainText().isEmpty());
    // One edit comes from setPlainText and one from the clear button; showCount adds none.
    EXPECT_EQ(edits, 2);

    // Only the flag decides here: with false the button hides at once, with no event pass in
    // between.
    input->showCount(QStringLiteral("0 items"), false);
    EXPECT_FALSE(clear->isVisible());
}

// What is dropped on the field is a line of its own (or lines), after the line it lands on:
// a file dropped at the end of "hello-batch-2" was glued to it ("hello-batch-2file:///…").
// A paste still goes where the cursor is.
TEST(LineListInput, ADropGoesInAsLinesOfItsOwn)
{
    const struct {
        const char* name;
        QString text;
        QString dropped;
        // Counted from zero, as text blocks are: 1 in the first case is "hello-batch-2".
        int line;  // the line the drop lands on
        QString after;
    } cases[] = {
        {"on the last line", QStringLiteral("hello-batch-1\nhello-batch-2"), QStringLiteral("file:///tmp/photo.jpg"), 1,
         QStringLiteral("hello-batch-1\nhello-batch-2\nfile:///tmp/photo.jpg")},
        {"on the first line", QStringLiteral("a\nb"), QStringLiteral("c"), 0, QStringLiteral("a\nc\nb")},
        {"two links", QStringLiteral("a"), QStringLiteral("file:///x.png\r\nfile:///y.png\n"), 0,
         QStringLiteral("a\nfile:///x.png\nfile:///y.png")},
        {"on an empty field", QString(), QStringLiteral("file:///x.png"), 0, QStringLiteral("file:///x.png")},
    };
    // The cases cover the line breaks around a drop. Two links arrive as "x\r\ny\n" and give
    // exactly two new lines: the CRLF counts as one break and the trailing newline leaves no empty
    // line. On an empty field no break is put in front, so the text does not start with a blank
    // line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int edits = 0;
        auto* input = new LineListInput(params(&edits));
        ThemedPlacement placed(input, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        // A roomy window keeps the target line inside the viewport, so that the point computed
        // below lies on it.
        input->window()->resize(600, 500);
        QPlainTextEdit* field = input->field();
        field->setPlainText(c.text);
        QApplication::processEvents();
        // In a plain text document each line is a block of its own, so the block number is the
        // line number.
        QTextCursor line(field->document()->findBlockByNumber(c.line));
        // The end of the line is the spot where a plain insertion would join the dropped text to
        // it.
        line.movePosition(QTextCursor::EndOfBlock);
        // cursorRect answers in viewport coordinates, which is why the events below go to the
        // viewport and not to the field itself.
        const QPoint at = field->cursorRect(line).center();
        // The events only point at this data; it can live on the stack because sendEvent delivers
        // them before it returns.
        QMimeData data;
        data.setText(c.dropped);
        QWidget* target = field->viewport();
        // Enter, move and drop are sent in the order a real drag produces them, all at the same
        // point.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        EXPECT_TRUE(drop.isAccepted());
        // Compared as std::string so that a failure prints readable text, line breaks included.
        EXPECT_EQ(field->toPlainText().toStdString(), c.after.toStdString());
    }

    int edits = 0;
    auto* input = new LineListInput(params(&edits));
    ThemedPlacement placed(input, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    input->field()->setPlainText(QStringLiteral("ab"));
    // textCursor() returns a copy, so moving it changes nothing until it is set back on the field.
    QTextCursor middle = input->field()->textCursor();
    // Position 1 lies between "a" and "b". If a paste were treated like a drop, "X" would land on
    // a line of its own instead of giving "aXb".
    middle.setPosition(1);
    input->field()->setTextCursor(middle);
    QApplication::clipboard()->setText(QStringLiteral("X"));
    input->field()->paste();
    EXPECT_EQ(input->field()->toPlainText(), QStringLiteral("aXb"));
}

// The page's blocks follow the field in the order added, and the progress stays last: a new
// progress takes the place of the one before, which leaves the page.
TEST(LineListInput, BlocksFollowTheFieldAndProgressStaysLast)
{
    int edits = 0;
    auto* input = new LineListInput(params(&edits));
    ThemedPlacement placed(input, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    auto* first = new QLabel(QStringLiteral("first"));
    auto* second = new QLabel(QStringLiteral("second"));
    input->addBlock(first);
    // A QPointer turns null when its widget is deleted, so the checks below can ask about a
    // progress that may already be gone.
    QPointer<QLabel> oldProgress = new QLabel(QStringLiteral("old progress"));
    // Set between the two blocks on purpose: the second block is added while a progress is present
    // and must still end up above the progress.
    input->setProgress(oldProgress);
    input->addBlock(second);
    QPointer<QLabel> newProgress = new QLabel(QStringLiteral("new progress"));
    input->setProgress(newProgress);
    input->window()->resize(600, 500);
    QApplication::processEvents();

    // Passes whether the old progress was deleted or merely taken out of view.
    EXPECT_FALSE(oldProgress && oldProgress->isVisibleTo(input));
    // Tops are measured in the input's own coordinates so they can be compared; mapTo needs the
    // input to be an ancestor of the widget.
    const auto top = [input](QWidget* w) { return w->mapTo(input, QPoint()).y(); };
    EXPECT_LT(top(input->field()), top(first));
    EXPECT_LT(top(first), top(second));
    // Stops here if the new progress is gone, as the next line would map a null widget.
    ASSERT_TRUE(newProgress);
    EXPECT_LT(top(second), top(newProgress));

    // Null takes the progress away without putting another in its place.
    input->setProgress(nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(newProgress && newProgress->isVisibleTo(input));
}

}  // namespace
}  // namespace tolvane
