/*
 * Loads, saves and resets one configuration block on the worker, with one template serving both
 * the engine and the queue. Each operation starts in begin, which marks the state loading and
 * reads the client, then awaits the worker and ends with loading off, showing either a
 * configuration or an error beside the one held before. A successful reset runs loadConfig to
 * fetch the block again. After a worker call the notifier checks that it still exists before it
 * touches its state.
 */
#include "features/plugin_settings/state/image/ocr_config_notifier.h"

#include "features/plugin_settings/state/frame/plugin_client_providers.h"

#include "core/async/guarded_launch.h"
#include "core/log/tagged_logger.h"
#include "core/services/error_record.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/i18n/tr_literal.h"

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ImageConfigProviders"));
    return log;
}

// Fills the %1 of a log format with the block's word: "Loading %1 config..." with "engine" gives
// "Loading engine config...".
QString line(const char* format, const char* word)
{
    return QString::fromLatin1(format).arg(QString::fromLatin1(word));
}

grpc::Status statusOf(const CallStatus& call)
{
    return call.status;
}

} // namespace

const Provider<std::shared_ptr<const EngineConfigServiceClient>>& EngineConfigKind::client()
{
    return engineConfigClientProvider;
}

const Provider<std::shared_ptr<const QueueConfigServiceClient>>& QueueConfigKind::client()
{
    return queueConfigClientProvider;
}

// copyWith(true) passes no error and so clears the one before, while the configuration stays. On a
// null return loading is already off and the error published, so callers only have to return.
template <class Kind>
std::shared_ptr<const typename Kind::Client> OcrConfigNotifier<Kind>::begin(ProviderContainer& scope, const char* step)
{
    logger().t(line(step, Kind::word));
    set(this->state().copyWith(true));
    auto client = scope.read(Kind::client());
    if (!client) {
        logger().t(line("%1 config client is null", Kind::Word));
        set(this->state().copyWith(false, std::nullopt, QString::fromLatin1(kDisconnected)));
    }
    return client;
}

// Handles a call that failed as a whole, unlike a refusal inside a good answer. The state gets the
// public text; the raw status message goes only into the log's error record.
template <class Kind>
void OcrConfigNotifier<Kind>::showCallFailure(const CallStatus& answer, const char* call)
{
    logger().e(line(call, Kind::Word) + QStringLiteral(" exception: ") + publicErrorMessage(statusOf(answer)),
        {.error = LogError(std::runtime_error(answer.status.error_message()))});
    set(this->state().copyWith(false, std::nullopt, publicErrorMessage(statusOf(answer))));
}

template <class Kind>
void OcrConfigNotifier<Kind>::showRefusal(const QString& message, const char* call)
{
    logger().t(line(call, Kind::Word) + QStringLiteral(" failed: ") + message);
    // An empty refusal would leave the card without any word of what happened.
    set(this->state().copyWith(false, std::nullopt, message.isEmpty() ? t("plugin_settings.image.update_failed", "更新失败") : message));
}

template <class Kind>
void OcrConfigNotifier<Kind>::loadOnce(ProviderContainer& scope)
{
    // The flag is set before the load runs, so a second call during the wait starts nothing. It
    // stays set when the load fails; trying again then takes a direct loadConfig.
    if (std::exchange(loaded_, true)) {
        return;
    }
    launchGuarded(loadConfig(scope));
}

template <class Kind>
QCoro::Task<void> OcrConfigNotifier<Kind>::loadConfig(ProviderContainer& scope)
{
    // A direct load counts as the first one, so a later loadOnce does not fetch again.
    loaded_ = true;
    const auto client = begin(scope, "Loading %1 config...");
    if (!client) {
        co_return;
    }
    // Taken before the wait, because the notifier may be destroyed while the coroutine is
    // suspended; no member may be used afterwards until this is checked.
    QPointer guard(this);
    const auto answer = co_await client->getConfig(this);
    if (!guard) {
        co_return;
    }
    if (!answer.ok()) {
        showCallFailure(answer, "Get%1Config");
    } else if (hasFailure(answer.response)) {
        const QString message = safePublicMessage(answer.response.error());
        logger().t(line("Get%1Config error: ", Kind::Word) + message);
        set(this->state().copyWith(false, std::nullopt, message));
    } else {
        logger().t(line("%1 config loaded successfully", Kind::Word));
        set(this->state().copyWith(false, answer.response.config()));
    }
}

template <class Kind>
QCoro::Task<bool> OcrConfigNotifier<Kind>::updateConfig(ProviderContainer& scope, Config config)
{
    const auto client = begin(scope, "Updating %1 config...");
    if (!client) {
        co_return false;
    }
    // The request gets a copy, since `config` itself is moved into the state once the worker
    // accepts it.
    typename Kind::Client::UpdateRequest request;
    *request.mutable_config() = config;
    QPointer guard(this);
    const auto answer = co_await client->updateConfig(std::move(request), this);
    if (!guard) {
        co_return false;
    }
    if (!answer.ok()) {
        showCallFailure(answer, "Update%1Config");
        co_return false;
    }
    if (answer.response.success()) {
        logger().t(line("%1 config updated successfully", Kind::Word));
        set(this->state().copyWith(false, std::move(config)));
        co_return true;
    }
    showRefusal(QString::fromStdString(answer.response.message()), "Update%1Config");
    co_return false;
}

template <class Kind>
QCoro::Task<bool> OcrConfigNotifier<Kind>::resetConfig(ProviderContainer& scope)
{
    const auto client = begin(scope, "Resetting %1 config...");
    if (!client) {
        co_return false;
    }
    QPointer guard(this);
    const auto answer = co_await client->resetConfig(this);
    if (!guard) {
        co_return false;
    }
    if (!answer.ok()) {
        showCallFailure(answer, "Reset%1Config");
        co_return false;
    }
    if (answer.response.success()) {
        logger().t(line("%1 config reset successfully", Kind::Word));
        // The result reports only that the reset was accepted: if this reload fails, its error
        // lands in the state and the caller still gets true.
        co_await loadConfig(scope);
        co_return true;
    }
    showRefusal(QString::fromStdString(answer.response.message()), "Reset%1Config");
    co_return false;
}

// The template bodies are in this source file, so both kinds are instantiated here for users who
// include only the header. A further kind needs its own line.
template class OcrConfigNotifier<EngineConfigKind>;
template class OcrConfigNotifier<QueueConfigKind>;

const NotifierProvider<EngineConfigNotifier> engineConfigProvider{
    "engineConfigProvider", [](Ref&) { return std::make_unique<EngineConfigNotifier>(); }};
const NotifierProvider<QueueConfigNotifier> queueConfigProvider{
    "queueConfigProvider", [](Ref&) { return std::make_unique<QueueConfigNotifier>(); }};

} // namespace tolvane
