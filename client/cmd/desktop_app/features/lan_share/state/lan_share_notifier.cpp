#include "features/lan_share/state/lan_share_notifier.h"

#include "features/lan_share/data/lan_global_config_grpc_service.h"

#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"

#include <QPointer>

namespace tolvane {

namespace {

const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("LanShareConfig"));
    return logger;
}

std::optional<LanConfigUpdate> updateFor(const QString& key, bool value)
{
    LanConfigUpdate update;
    if (key == QLatin1String("enabled"))
        update.enabled = value;
    else if (key == QLatin1String("share_compute"))
        update.shareCompute = value;
    else if (key == QLatin1String("allow_api_key_sharing"))
        update.allowApiKeySharing = value;
    else if (key == QLatin1String("share_knowledge"))
        update.shareKnowledge = value;
    else if (key == QLatin1String("share_analysis_asset_sync"))
        update.shareAnalysisAssetSync = value;
    else
        return std::nullopt;
    return update;
}

} // namespace

LanShareNotifier::LanShareNotifier(Dependencies dependencies) : deps_(std::move(dependencies))
{
    if (canUseLan())
        load(loadOrDefault());
    else
        setState(AsyncValue<LanGlobalConfig>::data(LanGlobalConfig()));
}

void LanShareNotifier::detach()
{
    deps_.canUseLan = nullptr;
}

bool LanShareNotifier::canUseLan() const
{
    return deps_.canUseLan && deps_.canUseLan();
}

const LanGlobalConfig* LanShareNotifier::loadedConfig() const
{
    return state().kind() == AsyncValue<LanGlobalConfig>::Kind::Data ? state().valueOrNull() : nullptr;
}

void LanShareNotifier::show(LanGlobalConfig config)
{
    setState(AsyncValue<LanGlobalConfig>::data(std::move(config)));
}

QCoro::Task<LanGlobalConfig> LanShareNotifier::loadOrDefault() const
{
    try {
        co_return co_await deps_.load();
    } catch (...) {
        log().w(QStringLiteral("loading the LAN configuration failed; LAN reads as off"),
            {.error = std::current_exception()});
        co_return LanGlobalConfig();
    }
}

void LanShareNotifier::refresh()
{
    if (canUseLan()) {
        load(loadOrDefault());
        return;
    }
    setState(state().toLoading());
    show(LanGlobalConfig());
}

QCoro::Task<void> LanShareNotifier::toggle(QString key, bool value)
{
    if (!canUseLan())
        co_return;
    const LanGlobalConfig* current = loadedConfig();
    const std::optional<LanConfigUpdate> update = updateFor(key, value);
    if (!current || !update)
        co_return;
    const LanGlobalConfig previous = *current;
    show(update->appliedTo(previous));
    QPointer<LanShareNotifier> self(this);
    try {
        auto awaiting1 = deps_.service->updateLANConfig(*update);
        LanGlobalConfig stored = co_await std::move(awaiting1);
        if (self)
            show(std::move(stored));
    } catch (...) {
        log().w(QStringLiteral("changing the LAN setting failed: ") + key, {.error = std::current_exception()});
        if (self)
            show(previous);
    }
}

QCoro::Task<std::optional<QString>> LanShareNotifier::setPassword(QString password)
{
    if (!canUseLan())
        co_return std::nullopt;
    QPointer<LanShareNotifier> self(this);
    try {
        {
            auto awaiting2 = deps_.service->setLANPassword(std::move(password));
            co_await std::move(awaiting2);
        }
    } catch (...) {
        log().w(QStringLiteral("setting the LAN password failed"), {.error = std::current_exception()});
        co_return publicErrorMessage(std::current_exception());
    }
    if (self) {
        LanGlobalConfig loaded = co_await loadOrDefault();
        if (self)
            show(std::move(loaded));
    }
    co_return std::nullopt;
}

QCoro::Task<void> LanShareNotifier::enableWithPassword(QString password)
{
    const LanGlobalConfig* current = loadedConfig();
    if (!canUseLan() || !current)
        co_return;
    const LanGlobalConfig previous = *current;
    LanGlobalConfig shown = previous;
    shown.enabled = true;
    shown.hasPassword = true;
    show(shown);
    QPointer<LanShareNotifier> self(this);
    try {
        {
            auto awaiting3 = deps_.service->setLANPassword(std::move(password));
            co_await std::move(awaiting3);
        }
        LanConfigUpdate enable;
        enable.enabled = true;
        {
            auto awaiting4 = deps_.service->updateLANConfig(enable);
            co_await std::move(awaiting4);
        }
        LanGlobalConfig loaded = co_await loadOrDefault();
        if (self)
            show(std::move(loaded));
    } catch (...) {
        log().w(QStringLiteral("switching the LAN channel on with a password failed"),
            {.error = std::current_exception()});
        if (self)
            show(previous);
    }
}

QCoro::Task<void> LanShareNotifier::setGrpcPort(int port)
{
    const LanGlobalConfig* current = loadedConfig();
    if (!canUseLan() || !current)
        co_return;
    const LanGlobalConfig previous = *current;
    LanConfigUpdate update;
    update.grpcPort = port;
    show(update.appliedTo(previous));
    QPointer<LanShareNotifier> self(this);
    try {
        auto awaiting5 = deps_.service->updateLANConfig(update);
        LanGlobalConfig stored = co_await std::move(awaiting5);
        if (self)
            show(std::move(stored));
    } catch (...) {
        log().w(QStringLiteral("changing the LAN port failed"), {.error = std::current_exception()});
        if (self)
            show(previous);
    }
}

QCoro::Task<void> LanShareNotifier::setLocalDisplayName(QString displayName)
{
    const LanGlobalConfig* current = loadedConfig();
    if (!canUseLan() || !current)
        co_return;
    const LanGlobalConfig previous = *current;
    LanConfigUpdate update;
    update.displayName = displayName;
    show(update.appliedTo(previous));
    QPointer<LanShareNotifier> self(this);
    try {
        {
            auto awaiting6 = deps_.service->updateLANConfig(update);
            co_await std::move(awaiting6);
        }
        LanGlobalConfig loaded = co_await loadOrDefault();
        if (self)
            show(std::move(loaded));
    } catch (...) {
        log().w(QStringLiteral("changing this device's LAN name failed"), {.error = std::current_exception()});
        if (self)
            show(previous);
    }
}

} // namespace tolvane
