/*
 * Holds the LAN sharing configuration as an asynchronous value and changes it through the service.
 * The changes to single switches, and enabling with a password, show the expected configuration at
 * once and then replace it by the service's answer, or go back if the call fails. Coroutines set
 * the state after a wait only if the notifier still exists.
 */
#include "features/network_settings/state/lan_share_notifier.h"

#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"

#include <QPointer>

namespace tolvane {

namespace {

// Built on first use, so it doesn't depend on the order in which static objects are set up.
const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("LanShareConfig"));
    return logger;
}

// Sets just the field the key names, so the update carries one change; an unknown key gives
// nullopt, and toggle() then does nothing.
std::optional<LanConfigUpdate> updateFor(const QString& key, bool value)
{
    LanConfigUpdate update;
    if (key == QLatin1String("enabled"))
        update.enabled = value;
    else if (key == QLatin1String("shareCompute"))
        update.shareCompute = value;
    else if (key == QLatin1String("shareKnowledge"))
        update.shareKnowledge = value;
    else if (key == QLatin1String("shareAnalysisAssetSync"))
        update.shareAnalysisAssetSync = value;
    else if (key == QLatin1String("allowApiKeySharing"))
        update.allowApiKeySharing = value;
    else
        return std::nullopt;
    return update;
}

} // namespace

// Keeps the bare pointer without owning it, so the service must outlive the notifier.
LanShareNotifier::LanShareNotifier(const LanGlobalConfigGrpcService* service) : service_(service)
{
    refresh();
}

void LanShareNotifier::refresh()
{
    load(service_->getLANConfig());
}

// Sets no loading state, so the present configuration stays visible until the answer. Failures end
// in the state and the log and are not thrown to the caller.
QCoro::Task<void> LanShareNotifier::reload()
{
    QPointer<LanShareNotifier> self(this);
    try {
        LanGlobalConfig config = co_await service_->getLANConfig();
        if (self)
            setState(AsyncValue<LanGlobalConfig>::data(std::move(config)));
    } catch (...) {
        log().w(QStringLiteral("reloading the LAN configuration failed"), {.error = std::current_exception()});
        if (self)
            setState(state().toError(std::current_exception()));
    }
}

QCoro::Task<void> LanShareNotifier::toggle(QString key, bool value)
{
    const std::optional<LanConfigUpdate> update = updateFor(key, value);
    const LanGlobalConfig* current = state().valueOrNull();
    // Without a loaded configuration there is nothing to apply the change to or go back to, so the
    // service isn't called either.
    if (!update || !current)
        co_return;
    // Has to be a copy: current points into the state that the next line replaces.
    const LanGlobalConfig previous = *current;
    setState(AsyncValue<LanGlobalConfig>::data(update->appliedTo(previous)));
    QPointer<LanShareNotifier> self(this);
    try {
        LanGlobalConfig stored = co_await service_->updateLANConfig(*update);
        if (self)
            setState(AsyncValue<LanGlobalConfig>::data(std::move(stored)));
    } catch (...) {
        log().w(QStringLiteral("updating the LAN configuration failed: ") + key, {.error = std::current_exception()});
        if (self)
            setState(AsyncValue<LanGlobalConfig>::data(previous));
    }
}

QCoro::Task<std::optional<QString>> LanShareNotifier::setPassword(QString password)
{
    QPointer<LanShareNotifier> self(this);
    std::optional<QString> failure;
    try {
        co_await service_->setLANPassword(std::move(password));
    } catch (...) {
        log().w(QStringLiteral("setting the LAN password failed"), {.error = std::current_exception()});
        // Handed back as a value instead of thrown; nullopt means the password was stored,
        // whatever the reload below comes to.
        failure = publicErrorMessage(std::current_exception());
    }
    if (self)
        co_await self->reload();
    co_return failure;
}

QCoro::Task<void> LanShareNotifier::enableWithPassword(QString password)
{
    const LanGlobalConfig* current = state().valueOrNull();
    const std::optional<LanGlobalConfig> previous = current ? std::optional(*current) : std::nullopt;
    // With nothing loaded yet, the provisional view starts from a default configuration.
    LanGlobalConfig shown = previous.value_or(LanGlobalConfig());
    shown.enabled = true;
    shown.hasPassword = true;
    setState(AsyncValue<LanGlobalConfig>::data(shown));
    QPointer<LanShareNotifier> self(this);
    try {
        co_await service_->setLANPassword(std::move(password));
        LanConfigUpdate enable;
        enable.enabled = true;
        co_await service_->updateLANConfig(enable);
    } catch (...) {
        log().w(QStringLiteral("enabling the LAN channel with a password failed"), {.error = std::current_exception()});
        if (self) {
            // Goes back to the earlier configuration if there was one; otherwise the error itself
            // becomes the state, since the provisional values were never confirmed.
            if (previous)
                setState(AsyncValue<LanGlobalConfig>::data(*previous));
            else
                setState(AsyncValue<LanGlobalConfig>::error(std::current_exception()));
        }
        co_return;
    }
    // Reads the stored configuration to replace the provisional one.
    if (self)
        co_await self->reload();
}

} // namespace tolvane
