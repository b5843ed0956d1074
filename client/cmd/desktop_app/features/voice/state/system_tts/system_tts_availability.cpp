/*
 * Turns the notifier's load state into one awaited yes or no, looking again after each change
 * until a state or an error is there.
 */
#include "features/voice/state/system_tts/system_tts_availability.h"

#include "features/voice/state/system_tts/system_tts_providers.h"

#include "core/async/one_shot.h"
#include "core/state/provider_container.h"

namespace tolvane {

namespace {

// Settles on the notifier's next change, or when it goes (the provider was rebuilt).
std::shared_ptr<OneShot<Unit>> nextChangeOf(SystemTTSNotifier& notifier)
{
    auto next = std::make_shared<OneShot<Unit>>();
    // As the notifier's child, the relay is destroyed with it, and that also settles the wait.
    auto* relay = new QObject(&notifier);
    QObject::connect(&notifier, &NotifierBase::changed, relay, [next, relay] {
        next->complete(Unit{});
        relay->deleteLater();
    });
    QObject::connect(relay, &QObject::destroyed, [next] { next->complete(Unit{}); });
    return next;
}

} // namespace

QCoro::Task<bool> systemTTSAvailable(ProviderContainer& scope)
{
    for (;;) {
        // Read anew each round, because the wait may have ended with the old notifier destroyed.
        SystemTTSNotifier& notifier = scope.read(systemTTSProvider);
        const SystemTTSStateValue& value = notifier.state();
        if (const auto* state = value.valueOrNull(); state && *state) {
            co_return (*state)->available();
        }
        // Reached when no state is held, so a held state wins over an error.
        if (value.hasError()) {
            std::rethrow_exception(value.error());
        }
        auto next = nextChangeOf(notifier);
        co_await next->wait();
    }
}

} // namespace tolvane
