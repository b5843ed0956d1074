/*
 * Shows message text literally in a wrapping label and offers a factory function that builds it
 * from the text alone.
 */
#include "features/chat/presentation/message/plain_text_message_view.h"

#include "features/chat/presentation/message/message_bubble_seams.h"

namespace tolvane {

PlainTextMessageView::PlainTextMessageView(const QString& markdown, QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("message_text"));
    // Left to its default, QLabel would guess the format and could render message text that looks
    // like HTML.
    setTextFormat(Qt::PlainText);
    setText(markdown);
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setMinimumWidth(1);
}

QWidget* plainTextMessageView(const ChatMessage&, const QString& markdown, QWidget* parent)
{
    return new PlainTextMessageView(markdown, parent);
}

}  // namespace tolvane
