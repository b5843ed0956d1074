#pragma once

// The place where subtitles will be made from a video's speech: for now a status view of the
// subtitle surface's managed recognition (phase, failure, cancel, clean-up, results) with a
// language choice. Nothing here starts a recognition, so the process button stays disabled. A
// recognition under way is followed by the page's run, which the process button and the frame's
// overlay show; the overlay's cancel asks the recognition to cancel.

#include "core/state/subscription.h"
#include "core/tool_pages/one_file_tool_page.h"

#include "features/speech/state/recognition/managed_recognition_state.h"

#include <QPointer>

#include <optional>

namespace tolvane {

class ManagedRecognitionResults;
class ProviderContainer;
class ToolRunButton;

class SubtitleGeneratePage : public OneFileToolPage {
    Q_OBJECT
public:
    SubtitleGeneratePage(ProviderContainer& scope, AppFeedbackNotifier& feedback, std::function<void()> onBack,
                         const QWidget* themeAnchor = nullptr, QWidget* parent = nullptr);

    const QString& language() const { return language_; }
    void setLanguage(const QString& code);
    // The status line under the chips ("" while idle shows the hint instead).
    QString statusText() const;
    ToolRunButton* processButton() const { return button_; }
    // The accent in the theme in force here.
    QColor accent() const;

private:
    // The notice and the settings, made once, their parts bound to the recognition; its results,
    // set in place once it completes.
    void buildBody();
    void showBody();
    // Starts the run when a recognition is under way and the run does not follow it yet.
    void follow();

    ProviderContainer& scope_;
    ColorFn color_;
    QPointer<const QWidget> themeAnchor_;
    ToolRunButton* button_ = nullptr;
    Subscription watch_;
    QString language_ = QStringLiteral("zh");
    ManagedRecognitionResults* results_ = nullptr;
    // The completed recognition whose results the view above shows.
    std::optional<ManagedRecognitionState> shownCompletion_;
};

}  // namespace tolvane
