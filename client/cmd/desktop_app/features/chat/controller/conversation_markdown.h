#pragma once

// The conversation as the Markdown file the user saves: a title, the export time, then each user
// turn and answer with its token count.
//
//   QString text = conversationMarkdown(title, snapshot.exportableMessages(), QDateTime::currentDateTime());
//   QString name = conversationExportFileName(title);   // "a_b.md" for "a/b"

#include "features/chat/state/chat_message.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace tolvane {

// Labels come from the translation tables; `exportedAt` is written as local time.
QString conversationMarkdown(const QString& title, const QList<ChatMessage>& messages, const QDateTime& exportedAt);

// The title with the characters no file system takes replaced by "_", and ".md".
QString conversationExportFileName(const QString& title);

} // namespace tolvane
