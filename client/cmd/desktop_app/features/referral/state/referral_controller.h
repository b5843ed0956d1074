#pragma once

// The referral programme's state holder: the overview of the user's own code and rewards, the
// bind flow for somebody else's code and the paged history. A bind of unknown outcome is never
// shown as refused: the controller looks the outcome up in a fresh overview. Answers of an
// earlier account scope, and of overview loads or history requests overtaken by newer ones, are
// dropped. Nothing here throws; failures end up in the state.
//
//   ReferralController& referral = scope.read(referralControllerProvider);
//   referral.refreshIfResetDue(referral.elapsed());   // once a second, from the page
//   co_await referral.preview(typed);

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/referral/data/referral_repository.h"
#include "features/referral/state/referral_state.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

namespace tolvane {

class ReferralController : public Notifier<ReferralState> {
    Q_OBJECT
public:
    // No automatic reset refresh within this span of an accepted overview, nor more often.
    static constexpr std::chrono::milliseconds kRefreshGate{30'000};

    // Without a scope nobody is signed in and nothing is loaded; with one, reload() follows on
    // the next turn of the event loop.
    ReferralController(std::shared_ptr<const ReferralRepository> repository, std::optional<QString> accountScope);

    QCoro::Task<void> reload();
    QCoro::Task<void> refreshIfResetDue(std::chrono::milliseconds elapsed);
    std::chrono::milliseconds elapsed() const;
    QCoro::Task<void> preview(QString code);
    void cancelPreview();
    QCoro::Task<void> confirm();
    QCoro::Task<void> resolveUnknown();
    QCoro::Task<void> loadHistory(bool reset = false);

private:
    QCoro::Task<void> loadOverview();
    void restartStopwatch();

    std::shared_ptr<const ReferralRepository> repository_;
    quint64 overviewRequest_ = 0;
    quint64 historyRequest_ = 0;
    // Monotonic time of the last accepted overview; none until one arrived.
    std::optional<qint64> acceptedAtMs_;
    std::chrono::milliseconds refreshGate_{0};
};

// The account the referral data belongs to: "<user id>:<profile id>:<profile generation>" while
// signed in, else none.
extern const Provider<std::optional<QString>> referralAccountScopeProvider;
// Kept while a view watches it (the page, the earn page through its state): once nothing does, it
// goes, so a later visit starts with a fresh load.
extern const NotifierProvider<ReferralController> referralControllerProvider;

}  // namespace tolvane
