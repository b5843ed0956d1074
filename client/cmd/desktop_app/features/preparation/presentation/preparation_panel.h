#pragma once

// The one place where a user prepares local resources: edits the selection, shows the plan the
// node agent returns, runs or cancels the preparation and reports how it ended. Each host passes
// the owner it keeps for its lifetime and the automation key of its install button; the panel
// watches the owner's controller, which lives while something does.
//
//   auto* panel = new PreparationPanel(scope, owner_, QStringLiteral("onboarding_prepare_intelligence"), page);

#include "core/state/subscription.h"
#include "features/preparation/domain/preparation_owner.h"
#include "features/preparation/domain/preparation_state.h"
#include "features/preparation/state/preparation_providers.h"

#include "brivanta/facade/models/preparation.pb.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace tolvane {

class BusyFocusHold;
class PreparationController;
class PreparationPlanView;
class PreparationSelectionEditor;
class ProviderContainer;

class PreparationPanel : public QWidget {
    Q_OBJECT
public:
    PreparationPanel(ProviderContainer& scope, PreparationOwner owner, QString installKey, QWidget* parent = nullptr);

    // Starts from these tasks instead of text knowledge; called right after construction, before
    // the first plan is asked for.
    void startWithTasks(const QList<fm::PreparationTask>& tasks);

    const std::optional<fm::PreparationSelection>& selection() const { return selection_; }
    PreparationController& controller() const;

    PreparationSelectionEditor* editor() const { return editor_; }
    PreparationPlanView* planView() const { return planView_; }
    QPushButton* reviewButton() const { return review_; }
    QPushButton* installButton() const { return install_; }
    QPushButton* cancelButton() const { return cancel_; }
    // The completed, failed, revoked or cancelled text; hidden in other phases.
    QLabel* statusLabel() const { return status_; }

private:
    void sync();
    void onStateChanged();
    void onSelectionChanged(const fm::PreparationSelection& selection);

    ProviderContainer& scope_;
    PreparationOwner owner_;
    QString installKey_;
    std::optional<fm::PreparationSelection> selection_;
    PreparationPhase shownPhase_;

    PreparationSelectionEditor* editor_;
    PreparationPlanView* planView_;
    QWidget* statusBox_;
    QLabel* status_;
    QLabel* notice_;
    QPushButton* review_;
    QPushButton* install_;
    QPushButton* cancel_;
    // While a plan is asked for or the preparation runs, the focus of the controls it disables
    // stays on the panel.
    BusyFocusHold* hold_;
    Subscription watching_;
};

} // namespace tolvane
