/*
 * Builds the text view of a chat bubble and opens cited passages from it. messageTextView reduces
 * a message to its text, role, references and ids, and makeMarkdownMessageContent picks the view
 * class from them. In an answer, a tap travels from linkTapped through handleLink to citedChunk,
 * and a chunk that resolves is shown in a dialog holding a one-entry reference list.
 */
#include "features/chat/presentation/markdown/citation_markdown_body.h"

#include "features/chat/presentation/markdown/citation_links.h"
#include "features/chat/presentation/markdown/rag_references_widget.h"

#include "core/i18n/tr.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/dialogs/open_deleting_on_close.h"

namespace tolvane {

CitationMarkdownBody::CitationMarkdownBody(QList<ReferenceChunk> chunks, QString threadId, QString messageId,
                                           QWidget* parent)
    : ChatMarkdownView(Role::assistant, parent), chunks_(std::move(chunks)), threadId_(std::move(threadId)),
      messageId_(std::move(messageId))
{
    setObjectName(QStringLiteral("citation_markdown_body"));
    // handleLink reads chunks_ at the moment of the tap, so references replaced through
    // setReferences count from the next tap on.
    connect(this, &ChatMarkdownView::linkTapped, this, [this](const QString& href) { handleLink(href); });
}

ResponsiveDialog* CitationMarkdownBody::handleLink(const QString& href)
{
    const auto chunk = citedChunk(href, chunks_);
    if (!chunk)
        return nullptr;
    return openCitationDialog(this, *chunk, threadId_, messageId_);
}

ResponsiveDialog* openCitationDialog(QWidget* context, const ReferenceChunk& chunk, const QString& threadId,
                                     const QString& messageId)
{
    ResponsiveDialogSettings settings;
    settings.content = new RAGReferencesWidget({chunk}, threadId, messageId);
    settings.scrollable = true;
    settings.barrierDismissible = true;
    // The count is fixed at 1 because the content above is built from a single chunk.
    settings.semanticLabel = tolvane::tr(QStringLiteral("rag.references"), QStringLiteral("引用来源 ({count})"),
                                {{QStringLiteral("count"), 1}});
    // The dialog belongs to the top-level window around the context, not to the bubble itself;
    // without a context it gets no parent.
    auto* dialog = new ResponsiveDialog(context ? context->window() : nullptr, settings);
    dialog->setObjectName(QStringLiteral("rag_citation_dialog"));
    return openDeletingOnClose(dialog);
}

ChatMarkdownView* makeMarkdownMessageContent(const MarkdownMessageContent& content, QWidget* parent)
{
    // A user's text takes the plain view, so references passed along with it are dropped.
    ChatMarkdownView* view = content.isUser
        ? new ChatMarkdownView(ChatMarkdownView::Role::user, parent)
        : new CitationMarkdownBody(content.references, content.threadId, content.messageId, parent);
    view->setMarkdown(content.text);
    return view;
}

QWidget* messageTextView(const ChatMessage& message, const QString& visibleText, QWidget* parent)
{
    // An answer without a ragResult gets an empty list, and its citation links then resolve to
    // nothing.
    return makeMarkdownMessageContent({.text = visibleText,
                                          .isUser = message.role == MessageRole::user,
                                          .references = message.ragResult ? message.ragResult->references
                                                                          : QList<ReferenceChunk>{},
                                          .threadId = message.threadId,
                                          .messageId = message.id},
        parent);
}

}  // namespace tolvane
