#pragma once

// The page of "/settings/referral": the programme's rule, the user's own code with its share
// actions, six metrics with a countdown to the daily reset, the history of people who bound to
// the code, and the binding panel. Everything comes from ReferralController; a tick a second
// moves the countdown and lets the controller reload once the daily window has run out. Its
// parts are built once and set to each state of the controller in place; the history keeps one
// tile per binding.
//
//   auto* page = new ReferralPage(scope, initialCode);

#include "core/async/timer.h"
#include "core/state/subscription.h"
#include "core/settings_rows/settings_sub_page.h"
#include "core/widgets/layout/keyed_widgets.h"
#include "features/referral/domain/referral_records.h"

#include <memory>

class QLabel;
class QBoxLayout;
class QToolButton;

namespace tolvane {

class ProviderContainer;
class ReferralBindingPanel;
class ReferralController;
class ReferralSharePanel;
struct ReferralState;

class ReferralPage : public SettingsSubPage {
    Q_OBJECT
public:
    ReferralPage(ProviderContainer& scope, const QString& initialCode = {}, QWidget* parent = nullptr);
    ~ReferralPage() override;

    ReferralBindingPanel* bindingPanel() const { return binding_; }

signals:
    // The controller's state changed.
    void stateChanged();

private:
    ReferralController& controller() const;
    const ReferralState& state() const;
    void render();
    void arrangePair();
    void tick();
    QWidget* overviewPart();
    QWidget* metricsCard();
    QWidget* historyCard();

    ProviderContainer& scope_;
    ReferralBindingPanel* binding_;
    QToolButton* refresh_;
    QWidget* body_;
    ReferralSharePanel* share_ = nullptr;
    // The history and the binding panel: side by side from 900, the binding first below it.
    QBoxLayout* pair_ = nullptr;
    QWidget* history_ = nullptr;
    QLabel* countdown_ = nullptr;
    std::unique_ptr<KeyedWidgets<ReferralEntry>> entries_;
    Timer ticker_;
    Subscription stateSubscription_;
    bool medium_ = true;
};

}  // namespace tolvane
