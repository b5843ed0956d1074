#pragma once

// The place where subtitles will be made from a video's speech: for now a status view of the
// subtitle surface's managed recognition (phase, failure, cancel, clean-up, results) with a
// language choice. Nothing here starts a recognition, so the process button stays disabled. A
// recognition under way is followed by the page's run, which the process button and the frame's
// overlay show; the overlay's cancel asks the recognition to cancel.

#include "features/speech/presentation/recognition/managed_recognition_state.h"

#include "core/state/subscription.h"
#include "core/tool_run/tool_run.h"

#include <QWidget>

namespace tolvane {

class AppFeedbackNotifier;
class ProviderContainer;
class ToolRunButton;
class ToolPageFrame;

class SubtitleGeneratePage : public QWidget {
    Q_OBJECT
public:
    SubtitleGeneratePage(ProviderContainer& scope, AppFeedbackNotifier& feedback, std::function<void()> onBack,
                         const QWidget* themeAnchor = nullptr, QWidget* parent = nullptr);

    const QString& language() const { return language_; }
    void setLanguage(const QString& code);
    // The status line under the chips ("" while idle shows the hint instead).
    QString statusText() const;
    ToolRunButton* processButton() const { return button_; }
    const QColor& accent() const { return color_; }

private:
    void refresh();
    // Starts the run when a recognition is under way and the run does not follow it yet.
    void follow();
    // The overlay's cancel, asked of the recognition when it can take it.
    void passOnCancel();

    ProviderContainer& scope_;
    AppFeedbackNotifier& feedback_;
    QColor color_;
    ToolPageFrame* frame_ = nullptr;
    ToolRunButton* button_ = nullptr;
    // Ends with the phase the recognition left its busy phases for.
    ToolRun<ManagedRecognitionPhase>* following_ = nullptr;
    Subscription watch_;
    QString language_ = QStringLiteral("zh");
};

}  // namespace tolvane
