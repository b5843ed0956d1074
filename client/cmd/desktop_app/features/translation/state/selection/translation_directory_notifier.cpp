/*
 * Loads the translation targets of one routing scope through the gateway and publishes them as
 * loading, error or data. Construction starts the first listing, and refresh() replaces whatever
 * listing is still running. A generation number, the disposed flag and a shared alive flag
 * together decide whether a settled result may still touch the state.
 */
#include "features/translation/state/selection/translation_directory_notifier.h"

#include "features/translation/domain/models/translation_failure.h"
#include "features/translation/state/translation_providers/translation_gateway_provider.h"

#include "core/log/tagged_logger.h"
#include "core/state/ref.h"
#include "core/workspace/capability_routing_scope_provider.h"

namespace tolvane {

namespace {

const TaggedLogger& translationDirectoryLogger()
{
    static const TaggedLogger log(QStringLiteral("TranslationDirectory"));
    return log;
}

std::exception_ptr scopeFailure()
{
    return std::make_exception_ptr(TranslationFailure(TranslationFailureKind::scope));
}

} // namespace

TranslationDirectoryNotifier::TranslationDirectoryNotifier(std::optional<CapabilityRoutingScope> scope,
    std::shared_ptr<TranslationGateway> gateway)
    : scope_(std::move(scope)), gateway_(std::move(gateway))
{
    refresh();
}

// The alive flag falls before dispose() cancels, so a callback that the cancel triggers returns
// before it reads a member.
TranslationDirectoryNotifier::~TranslationDirectoryNotifier()
{
    *alive_ = false;
    dispose();
}

void TranslationDirectoryNotifier::refresh()
{
    if (disposed_) {
        return;
    }
    // The number rises before the old call is cancelled: if listing 1 settles during or after that
    // cancel, its 1 no longer equals 2 and it is dropped.
    const int generation = ++generation_;
    if (auto cancel = std::exchange(cancelActive_, {})) {
        cancel();
    }
    if (!scope_) {
        setState(AsyncValue<TranslationDirectory>::error(scopeFailure()));
        return;
    }
    setState(AsyncValue<TranslationDirectory>::loading());
    try {
        auto call = gateway_->list(*scope_);
        // Stored before settle(), because a result that has already settled could run the callback
        // at once, and that callback clears this field.
        cancelActive_ = call.cancel;
        settle(call.result, generation);
    } catch (...) {
        translationDirectoryLogger().w(QStringLiteral("翻译目标列表请求未能发送"));
        setState(AsyncValue<TranslationDirectory>::error(std::current_exception()));
    }
}

void TranslationDirectoryNotifier::settle(const std::shared_ptr<OneShot<TranslationDirectory>>& result, int generation)
{
    // The callback may outlive the notifier, so it holds the alive flag by shared pointer and
    // tests it before any member.
    result->onSettled([this, alive = alive_, result, generation] {
        if (!*alive || disposed_ || generation != generation_) {
            return;
        }
        cancelActive_ = {};
        if (result->error()) {
            translationDirectoryLogger().w(QStringLiteral("翻译目标列表加载失败"));
            // A listing that arrives without error is still refused when the scope it names
            // differs from the one asked for.
            setState(AsyncValue<TranslationDirectory>::error(result->error()));
        } else if (!(result->value()->scope() == *scope_)) {
            setState(AsyncValue<TranslationDirectory>::error(scopeFailure()));
        } else {
            setState(AsyncValue<TranslationDirectory>::data(*result->value()));
        }
    });
}

void TranslationDirectoryNotifier::dispose()
{
    // Set before the cancel, so a settlement caused by it publishes nothing and a later refresh()
    // returns at once.
    disposed_ = true;
    if (auto cancel = std::exchange(cancelActive_, {})) {
        cancel();
    }
}

const NotifierProvider<TranslationDirectoryNotifier> translationDirectoryProvider{
    "translationDirectoryProvider",
    [](Ref& ref) {
        auto notifier = std::make_unique<TranslationDirectoryNotifier>(
            ref.read(capabilityRoutingScopeProvider), ref.read(translationGatewayProvider));
        ref.onDispose([raw = notifier.get()] { raw->dispose(); });
        return notifier;
    },
    {&capabilityRoutingScopeProvider, &translationGatewayProvider}};

} // namespace tolvane
