/*
 * Builds the exported Markdown in one pass: the title, a quoted line with the export time, then a
 * section per user or assistant message in list order. Each section ends with a rule and may carry
 * a token line before it. A separate function makes the file name from the title.
 */
#include "features/chat/controller/conversation_markdown.h"

#include "core/i18n/tr.h"

#include <QRegularExpression>

namespace tolvane {

namespace {

// The usage total when the answer reported one, else its own counts.
int tokenCount(const ChatMessage& message)
{
    // A reported usage wins even when its total is 0; the message's own counts are then ignored
    // and no token line is written.
    if (message.usage)
        return message.usage->totalTokens;
    // A missing count adds nothing: 120 prompt tokens and no completion count give 120.
    return message.promptTokens.value_or(0) + message.completionTokens.value_or(0);
}

QString roleHeading(MessageRole role)
{
    return role == MessageRole::user ? QStringLiteral("👤 ") + tr(QStringLiteral("llm.export.role.user"))
                                     : QStringLiteral("🤖 ") + tr(QStringLiteral("llm.export.role.assistant"));
}

} // namespace

QString conversationMarkdown(const QString& title, const QList<ChatMessage>& messages, const QDateTime& exportedAt)
{
    QString out;
    out += QStringLiteral("# ") + title + QStringLiteral("\n\n");
    out += QStringLiteral("> ") + tr(QStringLiteral("llm.export.exported_at")) + QStringLiteral(": ")
        + exportedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral("\n\n");
    for (const ChatMessage& message : messages) {
        // System and tool messages leave no trace, not even a separator.
        if (message.role != MessageRole::user && message.role != MessageRole::assistant)
            continue;
        out += QStringLiteral("## ") + roleHeading(message.role) + QStringLiteral("\n\n");
        out += message.content + QStringLiteral("\n");
        if (const int tokens = tokenCount(message); tokens >= 1) {
            out += QStringLiteral("\n*") + tr(QStringLiteral("llm.export.tokens")) + QStringLiteral(": ")
                + QString::number(tokens) + QStringLiteral("*\n");
        }
        out += QStringLiteral("\n---\n\n");
    }
    return out;
}

QString conversationExportFileName(const QString& title)
{
    // The four backslashes reach the pattern as an escaped one and so match a single backslash.
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|]"));
    QString name = title;
    // Characters are replaced one for one: "a::b" becomes "a__b.md".
    name.replace(unsafe, QStringLiteral("_"));
    return name + QStringLiteral(".md");
}

} // namespace tolvane
