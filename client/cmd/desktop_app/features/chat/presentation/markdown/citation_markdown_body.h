#pragma once

// An assistant answer as markdown whose "citation:<id>" links open the cited passage in a dialog.
// Every other link, an unknown id and an id whose passages disagree do nothing.
//
//   auto* body = new CitationMarkdownBody(message.ragResult->references, message.threadId, message.id);
//   body->setMarkdown(visibleText);

#include "features/chat/domain/stream_payloads.h"
#include "features/chat/presentation/markdown/chat_markdown_view.h"
#include "features/chat/state/chat_message.h"

namespace tolvane {

class ResponsiveDialog;

class CitationMarkdownBody : public ChatMarkdownView {
    Q_OBJECT

public:
    CitationMarkdownBody(QList<ReferenceChunk> chunks, QString threadId, QString messageId, QWidget* parent = nullptr);

    void setReferences(QList<ReferenceChunk> chunks) { chunks_ = std::move(chunks); }
    // The dialog a link opened, or null when it did nothing.
    ResponsiveDialog* handleLink(const QString& href);

private:
    QList<ReferenceChunk> chunks_;
    QString threadId_;
    QString messageId_;
};

// The cited passage alone in its reference list, scrollable, as wide as dialogs are here.
ResponsiveDialog* openCitationDialog(QWidget* context, const ReferenceChunk& chunk, const QString& threadId,
                                     const QString& messageId);

// The text of a bubble: the user's own in the user look (its links do nothing), an answer with
// its citations.
struct MarkdownMessageContent {
    QString text;
    bool isUser = false;
    QList<ReferenceChunk> references;
    QString threadId;
    QString messageId;
};
ChatMarkdownView* makeMarkdownMessageContent(const MarkdownMessageContent& content, QWidget* parent);

// The text block of a bubble: the content above for the message, from its role, its references
// and its ids.
QWidget* messageTextView(const ChatMessage& message, const QString& visibleText, QWidget* parent);

}  // namespace tolvane
