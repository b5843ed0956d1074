#pragma once

// The text document behind a chat markdown view. Model output is untrusted: raw HTML stays
// literal text, and no resource is ever loaded (no remote image, no local file named by a link).
// Images are shown as their alternative text.
//
//   ChatMarkdownDocument document;
//   document.setChatMarkdown(answer, buildChatMarkdownStyleSheet(theme, false));

#include "features/chat/presentation/markdown/chat_markdown_style.h"

#include <QTextDocument>

#include <memory>

namespace tolvane {

class ChatMarkdownDocument : public QTextDocument {
    Q_OBJECT

public:
    // GitHub's tables and strikethrough, never HTML.
    static constexpr auto features = QTextDocument::MarkdownFeatures(
        QTextDocument::MarkdownDialectGitHub | QTextDocument::MarkdownNoHTML);

    explicit ChatMarkdownDocument(QObject* parent = nullptr);

    // Renders the text apart and rewrites only what changed, from the first block that differs:
    // an answer that grows re-lays out its last blocks, not all of it. The document object stays.
    void setChatMarkdown(const QString& markdown, const ChatMarkdownStyle& style);
    // The same with a text rendered elsewhere (by renderChatMarkdown, possibly on a worker).
    void adoptRendered(const QTextDocument& next);
    // The block from which the last call rewrote the document (0: all of it; the block count:
    // nothing).
    int lastRewrittenBlock() const { return lastRewrittenBlock_; }

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    int lastRewrittenBlock_ = 0;
};

// The text imported and styled in a document of its own, with no layout. Touches nothing shared:
// a worker may call it.
std::shared_ptr<ChatMarkdownDocument> renderChatMarkdown(const QString& markdown, const ChatMarkdownStyle& style);

// Applies the bubble's look to an imported markdown document and replaces images by their text.
void styleChatMarkdown(QTextDocument& document, const ChatMarkdownStyle& style);

}  // namespace tolvane
