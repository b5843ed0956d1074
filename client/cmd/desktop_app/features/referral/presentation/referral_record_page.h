#pragma once

// The page of "/settings/referral/records/:bindingId": one binding of the user's history, asked
// for again whenever the account changes; any failure shows only "referral.record_failed",
// which asks again.

#include "core/state/subscription.h"
#include "core/settings_rows/settings_sub_page.h"

#include <QCoro/QCoroTask>

namespace tolvane {

class ProviderContainer;

class ReferralRecordPage : public SettingsSubPage {
    Q_OBJECT
public:
    ReferralRecordPage(ProviderContainer& scope, QString bindingId, QWidget* parent = nullptr);

private:
    void reload();
    QCoro::Task<void> load(quint64 request);

    ProviderContainer& scope_;
    QString bindingId_;
    quint64 request_ = 0;
    Subscription scopeSubscription_;
};

}  // namespace tolvane
