#pragma once

// The floating computer-use panel of one space and thread: lists the targets, opens and stops a
// session, shows the phase and the environment, hands control between user and agent and holds
// the preview. Every controller call goes through run(): a failure ends in one feedback error.
// While it lives it keeps its controller; when it goes, the controller is disposed, which disables
// a session still requested.
//
//   auto* panel = new ComputerPanel(scope, ComputerScope{space, thread}, [&] { hide(); }, window);

#include "features/computer_use/state/computer_controller.h"

#include "core/state/subscription.h"
#include "core/widgets/dialogs/dialog_surface.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace tolvane {

class ComputerPreview;
class ProviderContainer;

class ComputerPanel : public DialogSurface {
    Q_OBJECT
public:
    ComputerPanel(ProviderContainer& container, ComputerScope scope, std::function<void()> onClose,
        QWidget* parent = nullptr);

    const ComputerScope& scope() const { return scope_; }
    ComputerPreview* preview() const { return preview_; }

private:
    ComputerController& controller() const;
    void render();
    void renderTargets(const ComputerState& state);
    // Waits for one controller operation; a failure becomes the feedback error of its kind.
    QCoro::Task<void> run(QCoro::Task<void> operation);
    void launch(QCoro::Task<void> operation);
    QCoro::Task<void> close();

    ProviderContainer& container_;
    const ComputerScope scope_;
    std::function<void()> onClose_;
    std::optional<QString> selectedTargetId_;
    Subscription watch_;

    QLabel* phase_;
    QProgressBar* progress_;
    QWidget* picking_;
    QComboBox* targets_;
    QLabel* empty_;
    QLabel* pickingEnvironment_;
    QPushButton* enable_;
    QPushButton* reload_;
    QWidget* session_;
    QLabel* sessionEnvironment_;
    QList<QPushButton*> ownerButtons_;
    ComputerPreview* preview_;
    QPushButton* stop_;
    QPushButton* close_;
};

} // namespace tolvane
