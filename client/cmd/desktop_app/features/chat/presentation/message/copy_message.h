#pragma once

// Puts a message's text on the clipboard and tells the user it is there.

#include <QString>

namespace tolvane {

class AppFeedbackNotifier;

void copyMessageToClipboard(const QString& text, AppFeedbackNotifier& feedback);

}  // namespace tolvane
