#pragma once

// The card at the top of the referral page: the user's own code, three copy buttons, one button
// per outside share service and the system share. Every failure ends in "referral.share_failed".
// This platform has no share sheet: the system share copies the text with its subject and says so.
// The panel is built once; setOverview shows another overview's code, and a press shares the
// overview shown when it comes.

#include "features/referral/presentation/referral_share.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

namespace tolvane {

class ProviderContainer;

class ReferralSharePanel : public QWidget {
    Q_OBJECT
public:
    // Opens an address in an outside application; false when none could.
    using OpenUrl = std::function<bool(const QUrl& address)>;

    ReferralSharePanel(ProviderContainer& scope, const ReferralOverview& overview, OpenUrl openUrl = {},
                       QWidget* parent = nullptr);

    const ReferralShare& share() const { return share_; }
    void setOverview(const ReferralOverview& overview);

signals:
    void shareChanged();

private:
    QCoro::Task<void> action(std::function<QCoro::Task<void>()> run, bool copied);
    QCoro::Task<void> copy(QString text);
    QCoro::Task<void> launch(ReferralShareChannel channel);
    QCoro::Task<void> systemShare();

    ProviderContainer& scope_;
    ReferralShare share_;
    OpenUrl openUrl_;
};

}  // namespace tolvane
