#include "features/plugin_settings/image/ocr_config_notifier.h"

#include "features/plugin_settings/frame/plugin_client_providers.h"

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

template <class Kind>
void OcrConfigNotifier<Kind>::loadOnce(ProviderContainer& scope)
{
    if (std::exchange(loaded_, true)) {
        return;
    }
    launchGuarded(loadConfig(scope));
}

template <class Kind>
QCoro::Task<void> OcrConfigNotifier<Kind>::loadConfig(ProviderContainer& scope)
{
    loaded_ = true;
    logger().t(line("Loading %1 config...", Kind::word));
    set(this->state().copyWith(true));
    const auto client = scope.read(Kind::client());
    if (!client) {
        logger().t(line("%1 config client is null", Kind::Word));
        set(this->state().copyWith(false, std::nullopt, QString::fromLatin1(kDisconnected)));
        co_return;
    }
    QPointer guard(this);
    const auto answer = co_await client->getConfig(this);
    if (!guard) {
        co_return;
    }
    if (!answer.ok()) {
        logger().e(line("Get%1Config exception: ", Kind::Word) + publicErrorMessage(statusOf(answer)),
            {.error = LogError(std::runtime_error(answer.status.error_message()))});
        set(this->state().copyWith(false, std::nullopt, publicErrorMessage(statusOf(answer))));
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
    logger().t(line("Updating %1 config...", Kind::word));
    set(this->state().copyWith(true));
    const auto client = scope.read(Kind::client());
    if (!client) {
        logger().t(line("%1 config client is null", Kind::Word));
        set(this->state().copyWith(false, std::nullopt, QString::fromLatin1(kDisconnected)));
        co_return false;
    }
    typename Kind::Client::UpdateRequest request;
    *request.mutable_config() = config;
    QPointer guard(this);
    const auto answer = co_await client->updateConfig(std::move(request), this);
    if (!guard) {
        co_return false;
    }
    if (!answer.ok()) {
        logger().e(line("Update%1Config exception: ", Kind::Word) + publicErrorMessage(statusOf(answer)),
            {.error = LogError(std::runtime_error(answer.status.error_message()))});
        set(this->state().copyWith(false, std::nullopt, publicErrorMessage(statusOf(answer))));
        co_return false;
    }
    if (answer.response.success()) {
        logger().t(line("%1 config updated successfully", Kind::Word));
        set(this->state().copyWith(false, std::move(config)));
        co_return true;
    }
    const QString message = QString::fromStdString(answer.response.message());
    logger().t(line("Update%1Config failed: ", Kind::Word) + message);
    // An empty refusal would leave the card without any word of what happened.
    set(this->state().copyWith(false, std::nullopt, message.isEmpty() ? t("plugin_settings.image.update_failed", "更新失败") : message));
    co_return false;
}

template <class Kind>
QCoro::Task<bool> OcrConfigNotifier<Kind>::resetConfig(ProviderContainer& scope)
{
    logger().t(line("Resetting %1 config...", Kind::word));
    set(this->state().copyWith(true));
    const auto client = scope.read(Kind::client());
    if (!client) {
        logger().t(line("%1 config client is null", Kind::Word));
        set(this->state().copyWith(false, std::nullopt, QString::fromLatin1(kDisconnected)));
        co_return false;
    }
    QPointer guard(this);
    const auto answer = co_await client->resetConfig(this);
    if (!guard) {
        co_return false;
    }
    if (!answer.ok()) {
        logger().e(line("Reset%1Config exception: ", Kind::Word) + publicErrorMessage(statusOf(answer)),
            {.error = LogError(std::runtime_error(answer.status.error_message()))});
        set(this->state().copyWith(false, std::nullopt, publicErrorMessage(statusOf(answer))));
        co_return false;
    }
    if (answer.response.success()) {
        logger().t(line("%1 config reset successfully", Kind::Word));
        co_await loadConfig(scope);
        co_return true;
    }
    const QString message = QString::fromStdString(answer.response.message());
    logger().t(line("Reset%1Config failed: ", Kind::Word) + message);
    set(this->state().copyWith(false, std::nullopt, message.isEmpty() ? t("plugin_settings.image.update_failed", "更新失败") : message));
    co_return false;
}

template class OcrConfigNotifier<EngineConfigKind>;
template class OcrConfigNotifier<QueueConfigKind>;

const NotifierProvider<EngineConfigNotifier> engineConfigProvider{
    "engineConfigProvider", [](Ref&) { return std::make_unique<EngineConfigNotifier>(); }};
const NotifierProvider<QueueConfigNotifier> queueConfigProvider{
    "queueConfigProvider", [](Ref&) { return std::make_unique<QueueConfigNotifier>(); }};

} // namespace tolvane
