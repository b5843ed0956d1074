#pragma once

// The page of "/settings/referral/records/:bindingId": one binding of the user's history, asked
// for again whenever the account changes; any failure shows only "referral.record_failed",
// which asks again. Its three states (loading, failed, the record) are built once and shown in
// turn; the record's card takes each record read.

#include "core/state/subscription.h"
#include "core/settings_rows/settings_sub_page.h"

#include <QCoro/QCoroTask>

#include <memory>

class QLabel;

namespace tolvane {

class ProviderContainer;
class TintedBox;
struct ReferralEntry;

class ReferralRecordPage : public SettingsSubPage {
    Q_OBJECT
public:
    ReferralRecordPage(ProviderContainer& scope, QString bindingId, QWidget* parent = nullptr);

private:
    enum class State { loading, failed, ready };
    struct RecordParts {
        TintedBox* card = nullptr;
        QLabel* name = nullptr;
        QLabel* boundAt = nullptr;
        QLabel* reward = nullptr;
        QLabel* ledgerTitle = nullptr;
        QLabel* ledgerId = nullptr;
    };

    void reload();
    void showState(State state);
    void showRecord(const ReferralEntry& entry);
    QCoro::Task<void> load(quint64 request);

    ProviderContainer& scope_;
    QString bindingId_;
    quint64 request_ = 0;
    QWidget* loading_ = nullptr;
    QWidget* failed_ = nullptr;
    std::unique_ptr<RecordParts> record_;
    Subscription scopeSubscription_;
};

}  // namespace tolvane
