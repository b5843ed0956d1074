#pragma once

// One row under the assistant's master switch: whether spoken answers are ready, and the one step
// that gets them there (retry, enable, or install the local model).
//
//   column->addWidget(new VoiceAssistantTtsReadiness(scope, feedback));

#include "core/state/subscription.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace tolvane {

class AppFeedbackNotifier;
class ProviderContainer;

class VoiceAssistantTtsReadiness : public QWidget {
    Q_OBJECT
public:
    VoiceAssistantTtsReadiness(ProviderContainer& scope, AppFeedbackNotifier* feedback, QWidget* parent = nullptr);

private:
    enum class Step { none, retry, enable, install };

    void refresh();
    void perform();

    ProviderContainer& scope_;
    QPointer<AppFeedbackNotifier> feedback_;
    Subscription subscription_;
    Step step_ = Step::none;
    QLabel* text_ = nullptr;
    QPushButton* action_ = nullptr;
};

} // namespace tolvane
