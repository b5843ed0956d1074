/*
 * Turns the sign-in status into one of three starting points and keeps the shared overview state
 * from there. A failed sign-in becomes the state's error, a known one starts a load, and a waiting
 * one leaves the initial state alone. Changes go to the service first and reach refresh() only on
 * success, so a failure goes to the caller. Loads are numbered, and only the newest may publish
 * its outcome.
 */
#include "features/space_management/data/space_overview_notifier.h"

#include "core/async/guarded_launch.h"
#include "core/router/route_sources.h"
#include "core/state/ref.h"

#include <google/protobuf/util/message_differencer.h>

#include <QPointer>

namespace brivanta::facade::space_management {

// Generated messages have no equality of their own. The operator sits in the message's namespace
// so that argument-dependent lookup finds it from inside templates such as AsyncValue.
bool operator==(const GetOverviewResponse& left, const GetOverviewResponse& right)
{
    return google::protobuf::util::MessageDifferencer::Equals(left, right);
}

}  // namespace brivanta::facade::space_management

namespace tolvane {

namespace {

// The order of the tests matters: an error wins over a value that is still held, and a status that
// is loading counts as waiting even if it has a value.
SpaceOverviewSignIn signInOf(const AsyncValue<AuthStatus>& status)
{
    if (status.hasError()) {
        return {SpaceOverviewSignIn::Kind::failed, status.error(), {}, false};
    }
    if (status.isLoading() || !status.hasValue()) {
        return {};
    }
    // signedIn takes part in the defaulted comparison, so signing in or out on the same node still
    // yields a different value.
    return {SpaceOverviewSignIn::Kind::known, nullptr, status.value().nodeId, status.value().isLoggedIn};
}

}  // namespace

SpaceOverviewNotifier::SpaceOverviewNotifier(const SpaceManagementGrpcService& service, SpaceOverviewSignIn signIn)
    : service_(service), signIn_(std::move(signIn))
{
    if (signIn_.kind == SpaceOverviewSignIn::Kind::failed) {
        setState(SpaceOverviewState::error(signIn_.error));
    } else if (signIn_.kind == SpaceOverviewSignIn::Kind::known) {
        launchGuarded(load());
    }
}

QCoro::Task<void> SpaceOverviewNotifier::load()
{
    // The holder can be replaced while the request runs, so members are touched after the co_await
    // only through this pointer.
    QPointer<SpaceOverviewNotifier> self(this);
    // Example: a refresh during load 1 raises loads_ to 2; when load 1 ends, 1 != 2 and its answer
    // or error is dropped.
    const quint64 load = ++loads_;
    try {
        auto fetching = service_.getOverview(signIn_.nodeId);
        spaces_pb::GetOverviewResponse overview = co_await std::move(fetching);
        if (self && self->loads_ == load) {
            self->setState(SpaceOverviewState::data(std::move(overview)));
        }
    } catch (...) {
        if (self && self->loads_ == load) {
            self->setState(SpaceOverviewState::error(std::current_exception()));
        }
    }
}

QCoro::Task<void> SpaceOverviewNotifier::refresh()
{
    // Without a usable sign-in there is nothing to load, so the same sign-in error is published
    // again.
    if (signIn_.kind == SpaceOverviewSignIn::Kind::failed) {
        setState(SpaceOverviewState::error(signIn_.error));
        co_return;
    }
    setState(SpaceOverviewState::loading());
    if (signIn_.kind == SpaceOverviewSignIn::Kind::waiting) {
        co_return;  // the sign-in status rebuilds this holder once it is known
    }
    co_await load();
}

QCoro::Task<void> SpaceOverviewNotifier::createSpace(QString name)
{
    // If the holder is gone when the service answers, the change itself stands and just the
    // refresh is skipped. The other changes below follow the same pattern.
    QPointer<SpaceOverviewNotifier> self(this);
    co_await service_.createSpace(std::move(name));
    if (self) {
        co_await self->refresh();
    }
}

QCoro::Task<void> SpaceOverviewNotifier::renameSpace(QString spaceId, QString name)
{
    QPointer<SpaceOverviewNotifier> self(this);
    co_await service_.renameSpace(std::move(spaceId), std::move(name));
    if (self) {
        co_await self->refresh();
    }
}

QCoro::Task<void> SpaceOverviewNotifier::deleteSpace(QString spaceId)
{
    QPointer<SpaceOverviewNotifier> self(this);
    co_await service_.deleteSpace(std::move(spaceId));
    if (self) {
        co_await self->refresh();
    }
}

QCoro::Task<void> SpaceOverviewNotifier::leaveSpace(QString spaceId)
{
    QPointer<SpaceOverviewNotifier> self(this);
    co_await service_.leaveSpace(std::move(spaceId));
    if (self) {
        co_await self->refresh();
    }
}

QCoro::Task<void> SpaceOverviewNotifier::unbindNode(QString nodeId)
{
    QPointer<SpaceOverviewNotifier> self(this);
    co_await service_.unbindNode(std::move(nodeId));
    if (self) {
        co_await self->refresh();
    }
}

// Watching through signInOf narrows the status to what the overview depends on. The notifier keeps
// a reference to the service, which therefore has to outlive it.
const NotifierProvider<SpaceOverviewNotifier> spaceOverviewProvider{
    "spaceOverviewProvider",
    [](Ref& ref) {
        SpaceOverviewSignIn signIn = ref.watch(authStatusProvider, &signInOf);
        SpaceManagementGrpcService* service = ref.watch(spaceManagementServiceProvider);
        return std::make_unique<SpaceOverviewNotifier>(*service, std::move(signIn));
    },
    {&authStatusProvider, &spaceManagementServiceProvider}};

}  // namespace tolvane
