#include "core/search_behavior/search_behavior_provider.h"

#include "core/async/guarded_launch.h"
#include "core/state/ref.h"

#include <QPointer>
#include <QUuid>

namespace tolvane {

namespace {

QString newRequestId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

SearchBehaviorController::SearchBehaviorController(ProfileIdentityScope scope,
    std::shared_ptr<SearchBehaviorGateway> gateway, std::function<bool()> isCurrent)
    : Notifier<SearchBehaviorState>(SearchBehaviorState{}), scope_(std::move(scope)), gateway_(std::move(gateway)),
      isCurrent_(std::move(isCurrent))
{
    reload();
}

SearchBehaviorController::~SearchBehaviorController()
{
    dispose();
}

bool SearchBehaviorController::current() const
{
    return alive_ && (!isCurrent_ || isCurrent_());
}

void SearchBehaviorController::dispose()
{
    ++loadToken_;
    alive_ = false;
}

void SearchBehaviorController::reload()
{
    const quint64 token = ++loadToken_;
    if (!current()) {
        return;
    }
    setState(SearchBehaviorState{});
    launchGuarded(runReload(token));
}

QCoro::Task<void> SearchBehaviorController::runReload(quint64 token)
{
    QPointer<SearchBehaviorController> self(this);
    auto gateway = gateway_;
    try {
        auto call = gateway->get(scope_);
        SearchBehaviorSnapshot snapshot = co_await call;
        if (self && self->current() && self->loadToken_ == token) {
            self->setState({SearchBehaviorPhase::ready, std::move(snapshot), nullptr});
        }
    } catch (...) {
        if (self && self->current() && self->loadToken_ == token) {
            self->setState({SearchBehaviorPhase::failed, std::nullopt, std::current_exception()});
        }
    }
}

QCoro::Task<bool> SearchBehaviorController::save(SearchBehaviorDraft draft)
{
    const bool valid = draft.retentionDays >= kMinRetentionDays && draft.retentionDays <= kMaxRetentionDays
        && (!draft.personalizationEnabled || draft.collectionEnabled);
    if (!current() || !state().snapshot || !valid) {
        co_return false;
    }
    QPointer<SearchBehaviorController> self(this);
    const SearchBehaviorSnapshot held = *state().snapshot;
    auto gateway = gateway_;
    setState({SearchBehaviorPhase::saving, held, nullptr});
    try {
        auto call = gateway->update(scope_, draft, held.revision, newRequestId());
        SearchBehaviorSnapshot saved = co_await call;
        if (self && self->current()) {
            self->setState({SearchBehaviorPhase::ready, std::move(saved), nullptr});
            co_return true;
        }
    } catch (...) {
        if (self && self->current()) {
            self->setState({SearchBehaviorPhase::conflict, held, std::current_exception()});
        }
    }
    co_return false;
}

QCoro::Task<bool> SearchBehaviorController::clear()
{
    if (!current() || !state().snapshot) {
        co_return false;
    }
    QPointer<SearchBehaviorController> self(this);
    const SearchBehaviorSnapshot held = *state().snapshot;
    auto gateway = gateway_;
    setState({SearchBehaviorPhase::clearing, held, nullptr});
    try {
        auto call = gateway->clear(scope_, newRequestId());
        co_await call;
        if (self && self->current()) {
            self->setState({SearchBehaviorPhase::ready, held, nullptr});
            co_return true;
        }
    } catch (...) {
        if (self && self->current()) {
            self->setState({SearchBehaviorPhase::failed, held, std::current_exception()});
        }
    }
    co_return false;
}

const Provider<std::shared_ptr<SearchBehaviorGateway>> searchBehaviorGatewayProvider{
    "searchBehaviorGatewayProvider", [](Ref&) -> std::shared_ptr<SearchBehaviorGateway> {
        return std::make_shared<UnavailableSearchBehaviorGateway>();
    }};

const NotifierProviderFamily<SearchBehaviorController, ProfileIdentityScope> searchBehaviorProvider{
    "searchBehaviorProvider",
    [](Ref& ref, const ProfileIdentityScope& scope) {
        auto gateway = ref.read(searchBehaviorGatewayProvider);
        const bool madeForPresentScope = ref.read(profileIdentityScopeProvider) == std::optional(scope);
        auto controller = std::make_unique<SearchBehaviorController>(scope, std::move(gateway),
            [madeForPresentScope] { return madeForPresentScope; });
        ref.onDispose([raw = controller.get()] { raw->dispose(); });
        return controller;
    },
    {&searchBehaviorGatewayProvider, &profileIdentityScopeProvider}};

} // namespace tolvane
