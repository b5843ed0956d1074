/*
 * Keeps a plain-text field exactly as high as its text needs, up to a limit, and sorts key presses
 * into submitting, pasting and typing. A change of the document's size, the field's width or the
 * limit leads to the same height calculation, which the size hints share so that layouts agree
 * with the fixed height. Input-method events maintain a flag that key handling consults before it
 * treats Enter as a submit.
 */
#include "features/chat/presentation/composer/composer_text_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextCursor>

#include <algorithm>
#include <cmath>

namespace tolvane {
namespace {

constexpr int kMinimumLines = 1;
constexpr int kVerticalPadding = 10;

} // namespace

ComposerTextEdit::ComposerTextEdit(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    // The composer's box is the field's surface.
    setStyleSheet(QStringLiteral("QTextEdit { background: transparent; border: none; }"));
    // The viewport is a widget of its own and would otherwise paint its background over the
    // composer's box.
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The connection belongs to the present document's layout, so code that replaces the document
    // has to connect again.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
        [this] { fitHeight(); });
    fitHeight();
}

void ComposerTextEdit::setMaximumGrowth(int height)
{
    if (height != maximumGrowth_) {
        maximumGrowth_ = height;
        fitHeight();
    }
}

// setPlainText leaves the cursor at the start and clears the undo history. textCursor() returns a
// copy, so the moved cursor has to be set back.
void ComposerTextEdit::setTextWithCursorAtEnd(const QString& text)
{
    setPlainText(text);
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
}

// Rounded up so that a fractional height never cuts the last line: with a line spacing of 18 and a
// document height of 24.4 the result is max(18, 25) + 10 = 35.
int ComposerTextEdit::contentHeight() const
{
    const int oneLine = fontMetrics().lineSpacing() * kMinimumLines;
    const int documentHeight = static_cast<int>(std::ceil(document()->size().height()));
    return std::max(oneLine, documentHeight) + kVerticalPadding;
}

// With a limit of 160, content of 35 gives a height of 35 and no scroll bar; content of 200 gives
// 160 and a bar.
void ComposerTextEdit::fitHeight()
{
    const int content = contentHeight();
    const int height = std::min(content, maximumGrowth_);
    setVerticalScrollBarPolicy(content > maximumGrowth_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // setFixedHeight triggers resizeEvent, which calls back here; the comparison ends that cycle.
    // The minimum is tested too, because a height that already matches may not have been fixed
    // yet.
    if (height != this->height() || minimumHeight() != height) {
        setFixedHeight(height);
        updateGeometry();
    }
}

QSize ComposerTextEdit::sizeHint() const
{
    return {QTextEdit::sizeHint().width(), std::min(contentHeight(), maximumGrowth_)};
}

QSize ComposerTextEdit::minimumSizeHint() const
{
    return {0, std::min(contentHeight(), maximumGrowth_)};
}

// A new width wraps the text differently and so changes the height it needs.
void ComposerTextEdit::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    fitHeight();
}

void ComposerTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // Set before the base call, so handlers that run during it already see the new state. A commit
    // carries no pre-edit text and clears the flag.
    composing_ = !event->preeditString().isEmpty();
    QTextEdit::inputMethodEvent(event);
}

void ComposerTextEdit::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (event->key() == Qt::Key_V && (modifiers & (Qt::ControlModifier | Qt::MetaModifier))) {
        emit pasteShortcut();
        QTextEdit::keyPressEvent(event);
        return;
    }
    // Only the main Enter key submits; the keypad's Enter (Key_Enter) types a line break.
    const bool mainEnter = event->key() == Qt::Key_Return && !(modifiers & Qt::KeypadModifier);
    // Shift is the only modifier that turns the main Enter into a line break; with Ctrl or Alt it
    // still submits. The submit path skips the base class, so no newline enters the text.
    if (!mainEnter || composing_ || (modifiers & Qt::ShiftModifier)) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    emit submitRequested();
}

} // namespace tolvane
