#pragma once

// The chat toolbar's read-aloud menu button: its icon shows whether answers are read out, playing
// or paused (a spinner while a model downloads); its menu switches read-out, pauses, resumes,
// stops, and installs the local model.
//
//   toolbar->addWidget(new SystemTTSButton(scope));

#include "core/state/subscription.h"

#include <QWidget>

class QMenu;
class QToolButton;

namespace tolvane {

class CircularProgress;
class ProviderContainer;

class SystemTTSButton : public QWidget {
    Q_OBJECT
public:
    enum class Action { enable, disable, pause, resume, stop, download };

    explicit SystemTTSButton(ProviderContainer& scope, QWidget* parent = nullptr);

    QToolButton* button() const { return button_; }
    // The menu as it would open now (entries carry keys "llm_system_tts_<action>").
    QMenu* buildMenu();
    void perform(Action action);

private:
    void refresh();

    ProviderContainer& scope_;
    Subscription subscription_;
    QToolButton* button_ = nullptr;
    CircularProgress* spinner_ = nullptr;
};

} // namespace tolvane
