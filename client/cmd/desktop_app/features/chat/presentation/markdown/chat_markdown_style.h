#pragma once

// The look of markdown in a chat bubble, read from the theme: an assistant answer on the surface,
// a user's turn on the primary colour. Only what differs from the theme's body text is named.
//
//   const ChatMarkdownStyle style = buildChatMarkdownStyleSheet(themeOf(view), /*isUser=*/false);
//   styleChatMarkdown(document, style);

#include "core/theme/theme_data.h"

#include <QColor>
#include <QFont>

#include <array>

namespace tolvane {

struct ChatMarkdownStyle {
    static constexpr double lineHeight = 1.6;
    static constexpr double quoteTextOpacity = 0.85;
    static constexpr double quoteBarWidth = 3;
    static constexpr double tableBorderWidth = 0.5;

    QColor text;
    QColor link;
    QColor codeBackground;
    QColor rule;
    QColor quoteText;
    QColor quoteBar;
    QColor selection;            // invalid: the theme's own
    QColor selectedText;         // invalid: the theme's own
    QFont body;                  // paragraphs, list items, table cells
    QFont strong;                // table heads and bold text
    QFont code;                  // inline code and code blocks
    std::array<QFont, 6> headings;  // h1 .. h6

    friend bool operator==(const ChatMarkdownStyle&, const ChatMarkdownStyle&) = default;
};

ChatMarkdownStyle buildChatMarkdownStyleSheet(const ThemeData& theme, bool isUser);

}  // namespace tolvane
