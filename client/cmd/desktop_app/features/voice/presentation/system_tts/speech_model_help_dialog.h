#pragma once

// The help of a speech model (recognition or synthesis) as read-only text under a title, with a
// close button; the dialog opens window-modal and deletes itself once closed.
//
//   openSpeechModelHelpDialog(window(), title, help, QStringLiteral("llm_speech_asr_model_help_text"), closeLabel);

#include <QString>

class QWidget;

namespace tolvane {

void openSpeechModelHelpDialog(QWidget* parent, const QString& title, const QString& help, const QString& textKey,
    const QString& closeLabel);

} // namespace tolvane
