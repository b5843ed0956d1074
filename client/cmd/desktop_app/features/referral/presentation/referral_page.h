#pragma once

// The page of "/settings/referral": the programme's rule, the user's own code with its share
// actions, six metrics with a countdown to the daily reset, the history of people who bound to
// the code, and the binding panel. Everything comes from ReferralController; a tick a second
// moves the countdown and lets the controller reload once the daily window has run out.
//
//   auto* page = new ReferralPage(scope, initialCode);

#include "core/async/timer.h"
#include "core/state/subscription.h"
#include "core/settings_rows/settings_sub_page.h"

class QLabel;
class QBoxLayout;
class QToolButton;

namespace tolvane {

class ProviderContainer;
class ReferralBindingPanel;
class ReferralController;

class ReferralPage : public SettingsSubPage {
    Q_OBJECT
public:
    ReferralPage(ProviderContainer& scope, const QString& initialCode = {}, QWidget* parent = nullptr);
    ~ReferralPage() override;

    ReferralBindingPanel* bindingPanel() const { return binding_; }

private:
    ReferralController& controller() const;
    void render();
    void arrangePair();
    void tick();
    QWidget* metricsCard();
    QWidget* historyCard();
    void arrange();

    ProviderContainer& scope_;
    ReferralBindingPanel* binding_;
    QToolButton* refresh_;
    QWidget* body_;
    // The history and the binding panel: side by side from 900, the binding first below it.
    QBoxLayout* pair_ = nullptr;
    QWidget* history_ = nullptr;
    QLabel* countdown_ = nullptr;
    Timer ticker_;
    Subscription stateSubscription_;
    bool medium_ = true;
};

}  // namespace tolvane
