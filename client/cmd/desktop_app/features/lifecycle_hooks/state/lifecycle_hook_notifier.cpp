/*
 * Carries the hook state through loading, failure and fresh lists, replacing it as a whole through
 * one write step that numbers the versions. A load marks the state, gathers three gateway replies
 * and publishes them together or not at all; a save marks it likewise, sends the sealed
 * configuration and then runs a load. Both check a weak handle after waiting, since the notifier
 * may be gone by then. Previewing goes straight to the gateway and leaves the state alone.
 */
#include "features/lifecycle_hooks/state/lifecycle_hook_notifier.h"

#include "features/llm/data/hooks/lifecycle_hook_requests.h"

#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"

#include <QDateTime>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

const TaggedLogger logger(QStringLiteral("LifecycleHooks"));

} // namespace

LifecycleHookNotifier::LifecycleHookNotifier(LifecycleHookGateway* gateway) : gateway_(gateway) {}

void LifecycleHookNotifier::write(LifecycleHookState next)
{
    // States compare by revision alone, so without a new number this one would equal the last.
    // After revision 4 comes 5, whatever number `next` carried.
    next.revision = state().revision + 1;
    setState(std::move(next));
}

void LifecycleHookNotifier::markLoading()
{
    // Starting from a copy keeps the last lists in place while the load runs.
    LifecycleHookState loading = state();
    loading.isLoading = true;
    loading.hasMoreAudits = false;
    loading.error.reset();
    write(std::move(loading));
}

void LifecycleHookNotifier::markFailed(const std::exception_ptr& error)
{
    LifecycleHookState failed = state();
    failed.isLoading = false;
    failed.hasMoreAudits = false;
    failed.error = publicErrorMessage(error);
    write(std::move(failed));
}

QCoro::Task<void> LifecycleHookNotifier::load()
{
    // Taken before the first wait, while the object still exists; it lives in the coroutine frame
    // and can be asked later without touching `this`.
    const std::weak_ptr<bool> alive = alive_;
    markLoading();
    // All three run at once; each is awaited even after another failed, so none outlives the load.
    QCoro::Task<std::vector<llm::LifecycleHookHandlerDescriptor>> handlersCall = gateway_->listHandlers();
    QCoro::Task<std::vector<llm::LifecycleHookConfig>> configsCall = gateway_->listConfigs();
    QCoro::Task<llm::ListLifecycleHookAuditsResponse> auditsCall = gateway_->listAudits();
    std::exception_ptr firstFailure;
    std::vector<llm::LifecycleHookHandlerDescriptor> handlers;
    std::vector<llm::LifecycleHookConfig> configs;
    llm::ListLifecycleHookAuditsResponse audits;
    try {
        handlers = co_await handlersCall;
    } catch (...) {
        firstFailure = std::current_exception();
    }
    try {
        configs = co_await configsCall;
    } catch (...) {
        // The first failure in await order wins: if configs and audits both fail, the configs
        // error is reported.
        if (!firstFailure)
            firstFailure = std::current_exception();
    }
    try {
        audits = co_await auditsCall;
    } catch (...) {
        if (!firstFailure)
            firstFailure = std::current_exception();
    }
    // Up to here the waits fill only locals; what follows uses members.
    if (alive.expired())
        co_return;
    if (firstFailure) {
        logger.w(QStringLiteral("Loading the lifecycle hooks failed"), {.error = firstFailure});
        markFailed(firstFailure);
        co_return;
    }
    // Built from defaults, which ends the loading flag and leaves no error.
    LifecycleHookState loaded;
    loaded.handlers = std::move(handlers);
    loaded.configs = std::move(configs);
    loaded.audits.assign(audits.records().begin(), audits.records().end());
    loaded.hasMoreAudits = audits.has_more();
    write(std::move(loaded));
}

QCoro::Task<void> LifecycleHookNotifier::save(llm::LifecycleHookConfigPreview preview)
{
    const std::weak_ptr<bool> alive = alive_;
    markLoading();
    try {
        // The sealed configuration goes back exactly as the preview returned it.
        llm::SaveLifecycleHookConfigRequest request =
            LifecycleHookRequests::saveRequest(preview, QDateTime::currentDateTimeUtc());
        QCoro::Task<llm::LifecycleHookConfig> saving =
            gateway_->save(request.request_id(), std::move(*request.mutable_sealed_config()));
        co_await saving;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        logger.w(QStringLiteral("Saving a lifecycle hook failed"), {.error = error});
        // Only the state update depends on the notifier; the caller gets the exception either way.
        if (!alive.expired())
            markFailed(error);
        std::rethrow_exception(error);
    }
    if (alive.expired())
        co_return;
    // A failed reload ends up in the state and is not thrown, so the save still counts as done.
    QCoro::Task<void> reload = load();
    co_await reload;
}

QCoro::Task<llm::LifecycleHookConfigPreview> LifecycleHookNotifier::preview(llm::LifecycleHookConfigDraft draft)
{
    QCoro::Task<llm::LifecycleHookConfigPreview> asked = gateway_->preview(std::move(draft));
    co_return co_await asked;
}

} // namespace tolvane
