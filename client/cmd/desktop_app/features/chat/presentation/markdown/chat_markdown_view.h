#pragma once

// Message text rendered as markdown in a bubble's style, sized to its content. Streaming answers
// call setMarkdown on every publication: the widget and its document stay, an unchanged text costs
// nothing, and a selection the user is making is kept as far as the new text reaches. A long text
// that changes is imported on a worker; the view shows the previous one until then, and the
// newest text wins when several arrive meanwhile.
//
//   auto* view = new ChatMarkdownView(ChatMarkdownView::Role::assistant, parent);
//   view->setMarkdown(message.content);
//   connect(view, &ChatMarkdownView::linkTapped, this, [](const QString& href) { ... });

#include "features/chat/presentation/markdown/chat_markdown_style.h"

#include <QTextBrowser>

namespace tolvane {

class ChatMarkdownDocument;

class ChatMarkdownView : public QTextBrowser {
    Q_OBJECT
    // Shadows QTextEdit's own property, whose setter would bypass the styled, incremental import:
    // a message bubble updates a streaming answer through this property.
    Q_PROPERTY(QString markdown READ markdown WRITE setMarkdown)

public:
    enum class Role { assistant, user };

    explicit ChatMarkdownView(Role role = Role::assistant, QWidget* parent = nullptr);

    Role role() const { return role_; }
    QString markdown() const { return markdown_; }
    void setMarkdown(const QString& markdown);
    ChatMarkdownDocument* markdownDocument() const { return document_; }
    const ChatMarkdownStyle& markdownStyle() const { return style_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Texts from this length on are imported on a worker once the view shows something.
    static constexpr int backgroundImportLength = 4096;
    bool isImporting() const { return importRunning_; }

signals:
    // Any link of an assistant answer; a user's own text handles none.
    void linkTapped(const QString& href);
    // The document shows the current text.
    void rendered();

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void applyTheme();
    void render();
    void importInBackground();
    void showRendered(const ChatMarkdownDocument& next);
    int naturalWidth() const;
    void paintDecorations();

    Role role_;
    QString markdown_;
    ChatMarkdownStyle style_;
    ChatMarkdownDocument* document_;
    // A new default font (a theme change) lays the text out anew without a new revision.
    struct Probe {
        int width = -1;
        int revision = -1;
        QFont font;
        int height = 0;
    };
    mutable Probe probe_;
    struct NaturalWidth {
        int revision = -1;
        QFont font;
        int width = 0;
    };
    mutable NaturalWidth natural_;
    bool importRunning_ = false;
    bool importPending_ = false;
};

}  // namespace tolvane
