#pragma once

// Where a received invite link lands ("/invite/:code"): a signed-in user sees the referral page
// with the code filled in, anybody else the sign-in page on its registration tab with the code
// carried into the form.

#include "core/state/subscription.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class ReferralEntryPage : public QWidget {
    Q_OBJECT
public:
    ReferralEntryPage(ProviderContainer& scope, QString code, std::function<void()> back, QWidget* parent = nullptr);

private:
    enum class Shown { none, loading, failed, referral, login };
    void render();

    ProviderContainer& scope_;
    QString code_;
    std::function<void()> back_;
    QVBoxLayout* layout_;
    Shown shown_ = Shown::none;
    Subscription statusSubscription_;
};

}  // namespace tolvane
