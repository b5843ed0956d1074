/*
 * Runs the catalogue calls for one provider and turns their answers and failures into one state. A
 * load records the generation it started with, waits on the gateway's request and, once resumed,
 * writes only if that generation still holds. Cancelling and disposing move the generation first
 * and then take the request out of `inFlight_`, so the load they interrupt ends without touching
 * the state. Failures of a call are mapped from the exception's type to an issue code instead of
 * reaching the caller of the load.
 */
#include "features/model_providers/state/catalog/model_catalog_controller.h"

#include "core/async/guarded_launch.h"
#include "core/log/tagged_logger.h"
#include "core/services/common_public_failure.h"
#include "core/services/grpc_public_failure.h"
#include "core/utils/app_errors.h"

#include <QMetaObject>
#include <QPointer>

namespace tolvane {

namespace {

const TaggedLogger& controllerLog()
{
    static const TaggedLogger logger(QStringLiteral("ModelCatalog"));
    return logger;
}

using Issue = ProviderModelCatalogIssueCode;

// Kinds without a case of their own read as `internal`. Exhausted resources mean a rate limit here
// but a spent quota in issueOfCommon, so the two tables can't be merged as they stand.
Issue issueOfGrpc(GrpcPublicFailureKind kind)
{
    switch (kind) {
    case GrpcPublicFailureKind::authentication: return Issue::credentialRejected;
    case GrpcPublicFailureKind::authorization: return Issue::permissionDenied;
    case GrpcPublicFailureKind::connection: return Issue::networkUnreachable;
    case GrpcPublicFailureKind::timeout: return Issue::timeout;
    case GrpcPublicFailureKind::conflict: return Issue::superseded;
    case GrpcPublicFailureKind::cancelled: return Issue::cancelled;
    case GrpcPublicFailureKind::unsupported: return Issue::unsupported;
    case GrpcPublicFailureKind::resourceExhausted: return Issue::rateLimited;
    default: return Issue::internal;
    }
}

Issue issueOfCommon(CommonPublicFailureKind kind)
{
    switch (kind) {
    case CommonPublicFailureKind::authentication: return Issue::credentialRejected;
    case CommonPublicFailureKind::authorization: return Issue::permissionDenied;
    case CommonPublicFailureKind::connection: return Issue::networkUnreachable;
    case CommonPublicFailureKind::timeout: return Issue::timeout;
    case CommonPublicFailureKind::conflict: return Issue::superseded;
    case CommonPublicFailureKind::resourceExhausted: return Issue::quotaExhausted;
    default: return Issue::internal;
    }
}

bool isStateError(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const StateError&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

ModelCatalogController::ModelCatalogController(QString providerId, std::optional<ModelCatalogAuthority> authority,
    std::shared_ptr<ProviderCatalogGateway> gateway)
    : Notifier<ModelCatalogState>({authority ? ModelCatalogPhase::loading : ModelCatalogPhase::unavailable,
          std::nullopt, Issue::none}),
      providerId_(std::move(providerId)), authority_(std::move(authority)), gateway_(std::move(gateway)),
      generation_(1)
{
}

ModelCatalogController::~ModelCatalogController()
{
    dispose();
}

void ModelCatalogController::start()
{
    if (!authority_)
        return;
    const quint64 generation = generation_;
    // The queued turn loads only if nothing moved the counter since: a load made first takes it
    // from 1 to 2, and this one is then skipped.
    QMetaObject::invokeMethod(this, [this, generation] {
        if (isCurrent(generation))
            launchGuarded(load());
    }, Qt::QueuedConnection);
}

bool ModelCatalogController::isCurrent(quint64 generation) const
{
    // The authority is fixed per controller: a new one rebuilds (and so disposes) it.
    return !disposed_ && generation_ == generation;
}

void ModelCatalogController::checkScope(const ProviderModelCatalogSnapshot& snapshot) const
{
    bool matches = snapshot.providerId == providerId_;
    // An answer that the provider does not exist is accepted without a matching space or a scope
    // generation; the provider id must match all the same.
    if (matches && snapshot.issueCode != Issue::providerNotFound)
        matches = snapshot.spaceId == authority_->spaceId && !snapshot.scopeGeneration.isEmpty();
    if (!matches) {
        controllerLog().w(QStringLiteral("catalogue answer belongs to another provider or scope; dropped"));
        throw StateError(QStringLiteral("目录作用域不匹配"));
    }
}

QCoro::Task<void> ModelCatalogController::load(bool refresh)
{
    if (disposed_ || inFlight_ || !authority_)
        co_return;
    // The controller may be destroyed during the wait, so `self` is tested before any member is
    // read.
    QPointer<ModelCatalogController> self(this);
    const quint64 generation = ++generation_;
    const std::optional<ProviderModelCatalogSnapshot> kept = state().snapshot;
    setState({refresh ? ModelCatalogPhase::refreshing : ModelCatalogPhase::loading, kept, Issue::none});
    try {
        auto request = gateway_->requestProviderModelCatalog(providerId_, refresh);
        inFlight_ = request;
        QCoro::Task<ProviderModelCatalogSnapshot> waiting = request->result();
        ProviderModelCatalogSnapshot snapshot = co_await waiting;
        if (!self || !isCurrent(generation))
            co_return;
        checkScope(snapshot);
        const bool discarded = snapshot.outcome == ProviderCatalogOutcome::discarded
            || snapshot.issueCode == Issue::superseded;
        const bool failed = discarded || snapshot.outcome == ProviderCatalogOutcome::failed
            || (snapshot.issueCode != Issue::none && snapshot.issueCode != Issue::unspecified);
        const Issue issue = snapshot.issueCode;
        std::optional<ProviderModelCatalogSnapshot> shown;
        // Other failed answers still show the snapshot they brought, under the `failed` phase; a
        // superseded one or an unknown provider clears it. The issue was copied above because the
        // snapshot is moved from here.
        if (!discarded && issue != Issue::providerNotFound)
            shown = std::move(snapshot);
        setState({failed ? ModelCatalogPhase::failed : ModelCatalogPhase::ready, std::move(shown), issue});
    } catch (...) {
        if (self && isCurrent(generation)) {
            const std::exception_ptr failure = std::current_exception();
            const Issue issue = issueFor(failure);
            controllerLog().w(QStringLiteral("catalogue load failed with issue %1").arg(static_cast<int>(issue)),
                {.error = LogError(failure)});
            // A mismatched scope or a superseded call casts doubt on the old list too, so it goes;
            // after a timeout, say, the kept snapshot stays on screen.
            const bool dropKept = isStateError(failure) || issue == Issue::superseded;
            setState({ModelCatalogPhase::failed, dropKept ? std::nullopt : kept, issue});
        }
    }
    // Cleared only by the load that still owns it: after a cancel, `inFlight_` may already hold a
    // newer request. It comes after setState, so a load asked for while that change is being
    // delivered is ignored.
    if (self && isCurrent(generation))
        inFlight_.reset();
}

QCoro::Task<void> ModelCatalogController::cancel()
{
    if (disposed_ || !inFlight_)
        co_return;
    // Moving the counter and emptying `inFlight_` come before the wait, so the state shows the
    // cancellation at once and a new load can start while the old call is still stopping.
    ++generation_;
    auto request = std::exchange(inFlight_, nullptr);
    setState({ModelCatalogPhase::cancelled, state().snapshot, Issue::cancelled});
    QCoro::Task<void> stopping = cancelTransport(std::move(request));
    co_await stopping;
}

void ModelCatalogController::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    ++generation_;
    // The cancelling coroutine is static and owns the request, so it can finish after the
    // controller is gone. A second call, as from the destructor, returns at the flag.
    if (auto request = std::exchange(inFlight_, nullptr))
        launchGuarded(cancelTransport(std::move(request)));
}

QCoro::Task<void> ModelCatalogController::cancelTransport(std::shared_ptr<ProviderCatalogRequest> request)
{
    try {
        QCoro::Task<void> stopping = request->cancel();
        co_await stopping;
    } catch (...) {
        // The call is abandoned either way.
    }
}

ProviderModelCatalogIssueCode ModelCatalogController::issueFor(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const StateError&) {
        return Issue::responseInvalid;
    } catch (const GrpcPublicFailure& error) {
        return issueOfGrpc(error.kind);
    } catch (const CommonPublicFailure& error) {
        return issueOfCommon(error.kind);
    } catch (...) {
        return Issue::internal;
    }
}

} // namespace tolvane
