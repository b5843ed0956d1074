#pragma once

// The support inbox: how many cases the user submitted, and how many name the user, whose latest
// status the user has not acknowledged yet. The top bar's button refreshes it; the support page
// hands it the lists it loads. A refresh while one runs is dropped; its failures are silent.
//
//   auto& inbox = scope.read(supportInboxProvider);
//   launchGuarded(inbox.refresh([&scope] { return scope.read(isLoggedInProvider); }));
//   int badge = inbox.state().total();

#include "features/conversation_tools/reference_files/support/support_repository.h"

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <functional>

namespace tolvane {

struct SupportInboxState {
    int reporterUnacknowledged = 0;
    int targetUnacknowledged = 0;
    bool loading = false;

    int total() const { return reporterUnacknowledged + targetUnacknowledged; }
    SupportInboxState withLoading(bool value) const
    {
        SupportInboxState next = *this;
        next.loading = value;
        return next;
    }
    bool operator==(const SupportInboxState&) const = default;
};

class SupportInboxNotifier : public Notifier<SupportInboxState> {
    Q_OBJECT
public:
    explicit SupportInboxNotifier(const SupportRepository& repository);

    // `signedIn` is asked before and again after the listing: a sign-out meanwhile ends empty.
    QCoro::Task<void> refresh(std::function<bool()> signedIn);
    void updateFromCases(const QList<support::SupportCase>& submitted, const QList<support::SupportCase>& received);
    void clear();

private:
    const SupportRepository& repository_;
    bool refreshing_ = false;
};

// The repository the support screens use; tests put one on their own channel here.
extern const Provider<const SupportRepository*> supportRepositoryProvider;
extern const NotifierProvider<SupportInboxNotifier> supportInboxProvider;

} // namespace tolvane
