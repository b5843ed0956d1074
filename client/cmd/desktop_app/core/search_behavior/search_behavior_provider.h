#pragma once

// The search behaviour settings of the signed-in profile, one state holder per scope:
//
//   SearchBehaviorController& search = container.read(searchBehaviorProvider(*scope));
//   bool saved = co_await search.save({true, true, 90});   // never throws
//   bool cleared = co_await search.clear();

#include "core/search_behavior/search_behavior_gateway.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <functional>
#include <memory>

namespace tolvane {

class SearchBehaviorController : public Notifier<SearchBehaviorState> {
    Q_OBJECT
public:
    static constexpr int kMinRetentionDays = 1;
    static constexpr int kMaxRetentionDays = 365;

    SearchBehaviorController(ProfileIdentityScope scope, std::shared_ptr<SearchBehaviorGateway> gateway,
        std::function<bool()> isCurrent);
    ~SearchBehaviorController() override;

    void reload();
    // False without a call unless current, loaded, the retention in range and personalisation
    // only with collection; any failure leaves phase conflict with the old snapshot.
    QCoro::Task<bool> save(SearchBehaviorDraft draft);
    QCoro::Task<bool> clear();
    void dispose();

private:
    bool current() const;
    QCoro::Task<void> runReload(quint64 token);

    ProfileIdentityScope scope_;
    std::shared_ptr<SearchBehaviorGateway> gateway_;
    std::function<bool()> isCurrent_;
    bool alive_ = true;
    quint64 loadToken_ = 0;
};

extern const Provider<std::shared_ptr<SearchBehaviorGateway>> searchBehaviorGatewayProvider;
extern const NotifierProviderFamily<SearchBehaviorController, ProfileIdentityScope> searchBehaviorProvider;

} // namespace tolvane
