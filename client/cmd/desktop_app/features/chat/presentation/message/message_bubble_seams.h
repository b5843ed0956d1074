#pragma once

// What a bubble needs from outside its folder: the markdown view, the message operations and the
// views of other areas (references, web results, file changes, voice turns). The chat page fills
// them; an empty operation leaves its button inert and an empty view factory leaves its block out.
//
//   MessageBubbleSeams seams;
//   seams.markdown = [](const ChatMessage& message, const QString& text, QWidget* parent) {
//       return new MarkdownView(text, message.role == MessageRole::user, parent); };
//   seams.rate = [&list](const QString& id, int rating) { launchGuarded(list.rateMessage(id, rating)); };

#include "features/chat/state/chat_message.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

class QWidget;

namespace tolvane {

// The text block of a message, given its visible text: the message tells the user's own text
// from an answer and carries the passages the answer's citations name. A view with a writable
// `markdown` property is updated in place while an answer streams; any other is built again for
// each new text.
using MarkdownViewFactory =
    std::function<QWidget*(const ChatMessage& message, const QString& markdown, QWidget* parent)>;
using MessageBlockFactory = std::function<QWidget*(const ChatMessage& message, QWidget* parent)>;

// A themed, selectable label that shows the text as it stands: the view until markdown is joined.
QWidget* plainTextMessageView(const ChatMessage& message, const QString& markdown, QWidget* parent);

struct MessageBubbleSeams {
    MarkdownViewFactory markdown = plainTextMessageView;
    // Puts the text on the clipboard and says so.
    std::function<void(const QString& text)> copy;
    // Asks for the run's skill secrets itself when the run needs them.
    std::function<void(const QString& messageId)> regenerate;
    std::function<void(const QString& messageId, int rating)> rate;
    std::function<void(const QString& messageId)> fork;
    // Settles an interrupted watch; true when the start was prevented.
    std::function<QCoro::Task<bool>()> resumeWatch;
    std::function<void(const QString& text)> info;
    // Opens the run workspace, where a waiting run's approval or question stands.
    std::function<void()> openRunWorkspace;
    MessageBlockFactory references;
    MessageBlockFactory webResults;
    // Given the current project's id besides the message; left out without a current project.
    std::function<QWidget*(const ChatMessage& message, const QString& projectId, QWidget* parent)> fileChanges;
    std::function<QWidget*(const ChatMessage& message, bool showTranscript, QWidget* parent)> nativeAudio;
};

// What changes for every bubble at once.
struct MessageBubbleEnvironment {
    bool generating = false;
    QString projectId;
    // The run workspace is out of sight and opens on request.
    bool runWorkspaceOpenable = false;

    bool operator==(const MessageBubbleEnvironment&) const = default;
};

}  // namespace tolvane
