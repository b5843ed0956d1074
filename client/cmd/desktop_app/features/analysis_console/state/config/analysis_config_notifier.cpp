/*
 * Keeps two snapshots of the worker's runtime configuration, the last one loaded or saved and the
 * one being edited. Snapshots are not changed in place: a new object replaces the old one, and
 * save relies on that to see whether an edit came in while it waited. The asynchronous steps
 * publish a loading or busy state, await the worker, check that the notifier still exists, and
 * then build the next state from the current one.
 */
#include "features/analysis_console/state/config/analysis_config_notifier.h"

#include "features/analysis_console/state/analysis_client_providers.h"
#include "features/analysis_console/state/analysis_reply_check.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/services/common_public_failure.h"
#include "core/services/error_record.h"
#include "core/services/grpc_error.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/utils/app_errors.h"

#include <QPointer>

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {

const TaggedLogger& configLog()
{
    static const TaggedLogger logger(QStringLiteral("AnalysisConfigTab"));
    return logger;
}

// Throws instead of returning null, so inside the callers' try blocks a missing client takes the
// same path as a failed call.
std::shared_ptr<const AnalysisConfigServiceClient> clientOf(ProviderContainer& scope)
{
    auto client = scope.read(analysisConfigClientProvider);
    if (!client)
        throw StateError(QStringLiteral("配置服务不可用"));
    return client;
}

std::shared_ptr<const pa::RuntimeConfig> copyOf(const pa::RuntimeConfig& config)
{
    return std::make_shared<const pa::RuntimeConfig>(config);
}

} // namespace

AnalysisConfigNotifier::AnalysisConfigNotifier(ProviderContainer& scope) : scope_(scope) {}

QCoro::Task<void> AnalysisConfigNotifier::load()
{
    // The notifier can be destroyed during the await; the guard is null then, and no member may be
    // touched.
    QPointer<AnalysisConfigNotifier> self(this);
    AnalysisConfigState starting = state();
    starting.loading = true;
    starting.errorText.reset();
    setState(starting);
    std::exception_ptr failure;
    try {
        auto client = clientOf(scope_);
        auto reply = checkedAnalysisReply(co_await client->getRuntimeConfig({}, analysisCallDeadline(kLoadDeadline)));
        if (!self)
            co_return;
        // Reads the state afresh, since building on the one from before the await would undo
        // changes published meanwhile, such as busy set by a save.
        AnalysisConfigState next = state();
        next.loaded = copyOf(reply.config());
        // A load replaces the edited copy too, so unsaved edits do not survive it.
        next.editable = copyOf(reply.config());
        next.lastUpdate = reply.updated_at();
        next.loading = false;
        next.hasUnsavedChanges = false;
        setState(next);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    configLog().w(QStringLiteral("loading the runtime configuration failed: ") + publicErrorMessage(failure));
    // Both snapshots carry over, so a failed reload keeps the earlier configuration beside the
    // error text.
    AnalysisConfigState failed = state();
    failed.errorText = publicErrorMessage(failure);
    failed.loading = false;
    setState(failed);
}

void AnalysisConfigNotifier::edit(const std::function<void(pa::RuntimeConfig&)>& change)
{
    AnalysisConfigState next = state();
    // Copies before changing; with no editable snapshot the edit starts from a default message.
    // The new pointer is what tells a running save that an edit happened.
    auto copy = std::make_shared<pa::RuntimeConfig>(next.editable ? *next.editable : pa::RuntimeConfig());
    change(*copy);
    next.editable = std::move(copy);
    next.hasUnsavedChanges = true;
    setState(next);
}

// Rethrows to learn the type, so the pointer must not be null. Only a GrpcError with
// DEADLINE_EXCEEDED gets its own text; other failures fall through to the common message.
QString AnalysisConfigNotifier::saveFailureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const GrpcError& error) {
        if (error.status.error_code() == grpc::StatusCode::DEADLINE_EXCEEDED)
            return t("analysis.config.save_timeout", "请求超时：正在加载模型/刷新词典，请稍后再试（或提升超时时间）");
    } catch (...) {
    }
    return publicErrorMessage(failure);
}

QCoro::Task<void> AnalysisConfigNotifier::save()
{
    if (!state().editable)
        co_return;
    QPointer<AnalysisConfigNotifier> self(this);
    // Kept until the reply arrives: it holds the sent snapshot alive, so no later edit can reuse
    // its address and be mistaken for it.
    AnalysisConfigState starting = state();
    starting.busy = true;
    setState(starting);
    std::exception_ptr failure;
    try {
        auto client = clientOf(scope_);
        pa::UpdateRuntimeConfigRequest request;
        *request.mutable_config() = *starting.editable;
        request.set_full_replace(false);
        // Copied before the request is moved away, because the fallback below may need it.
        const pa::RuntimeConfig sent = request.config();
        auto reply = checkedAnalysisReply(co_await client->updateRuntimeConfig(std::move(request), analysisCallDeadline(kSaveDeadline)));
        if (!self)
            co_return;
        // A reply without a configuration keeps what was sent: emptying both copies would make
        // the next save send defaults.
        const pa::RuntimeConfig& saved = reply.has_config() ? reply.config() : sent;
        AnalysisConfigState next = state();
        // Say snapshot A was sent and an edit made B meanwhile: loaded takes the saved values,
        // while B stays editable and hasUnsavedChanges stays true.
        next.loaded = copyOf(saved);
        // Edits made while the save ran are newer than its reply: they stay, still unsaved.
        if (next.editable == starting.editable) {
            next.editable = copyOf(saved);
            next.hasUnsavedChanges = false;
        }
        next.busy = false;
        setState(next);
        scope_.read(appFeedbackProvider).success(tolvane::tr(QStringLiteral("plugin_manager.config.saved"), QStringLiteral("配置已保存")));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    const QString text = saveFailureText(failure);
    configLog().w(QStringLiteral("saving the runtime configuration failed: ") + text);
    scope_.read(appFeedbackProvider).error(tolvane::tr(QStringLiteral("plugin_manager.config.save_failed"),
        QStringLiteral("保存配置失败: {error}"), {{QStringLiteral("error"), text}}));
    // The edited snapshot and its unsaved mark are left alone, so the save can be tried again.
    AnalysisConfigState failed = state();
    failed.busy = false;
    setState(failed);
}

void AnalysisConfigNotifier::discard()
{
    AnalysisConfigState next = state();
    // With nothing loaded the editable snapshot becomes null, and save then returns at once.
    next.editable = next.loaded ? copyOf(*next.loaded) : nullptr;
    next.hasUnsavedChanges = false;
    setState(next);
}

QCoro::Task<void> AnalysisConfigNotifier::reset(bool resetModels, bool resetRuntimeCache)
{
    QPointer<AnalysisConfigNotifier> self(this);
    AnalysisConfigState starting = state();
    starting.busy = true;
    setState(starting);
    std::exception_ptr failure;
    try {
        auto client = clientOf(scope_);
        pa::ResetRuntimeConfigRequest request;
        request.set_reset_models(resetModels);
        request.set_reset_runtime_cache(resetRuntimeCache);
        // The reply's content is unused, but the check still turns a failed error record into an
        // exception.
        checkedAnalysisReply(co_await client->resetRuntimeConfig(std::move(request), analysisCallDeadline(kResetDeadline)));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        const QString text = publicErrorMessage(failure);
        configLog().w(QStringLiteral("resetting the runtime configuration failed: ") + text);
        scope_.read(appFeedbackProvider).error(tolvane::tr(QStringLiteral("plugin_manager.config.reset_failed"),
            QStringLiteral("重置配置失败: {error}"), {{QStringLiteral("error"), text}}));
    } else {
        scope_.read(appFeedbackProvider).success(tolvane::tr(QStringLiteral("plugin_manager.config.reset"), QStringLiteral("配置已重置")));
        // Fetches the values in force after the reset. load turns its own failures into errorText
        // and does not clear busy, which is done below.
        co_await load();
        if (!self)
            co_return;
    }
    AnalysisConfigState done = state();
    done.busy = false;
    setState(done);
}

} // namespace tolvane
