#pragma once

// The translation targets of the routing scope in force, as an asynchronous value. Built anew
// for every scope (so a change of scope reloads it); refresh() lists again on the user's request.
// A listing for another scope, or without a scope, is a scope failure.
//
//   auto& directory = container.read(translationDirectoryProvider);
//   if (const TranslationDirectory* listed = directory.state().valueOrNull()) { ... }
//   directory.refresh();

#include "features/translation/domain/models/translation_directory.h"
#include "features/translation/domain/operation/translation_gateway.h"

#include "core/state/async_value.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

class TranslationDirectoryNotifier : public Notifier<AsyncValue<TranslationDirectory>> {
    Q_OBJECT
public:
    TranslationDirectoryNotifier(std::optional<CapabilityRoutingScope> scope, std::shared_ptr<TranslationGateway> gateway);
    ~TranslationDirectoryNotifier() override;

    void refresh();
    // Cancels the outstanding listing; nothing is published afterwards.
    void dispose();

private:
    void settle(const std::shared_ptr<OneShot<TranslationDirectory>>& result, int generation);

    std::optional<CapabilityRoutingScope> scope_;
    std::shared_ptr<TranslationGateway> gateway_;
    std::function<void()> cancelActive_;
    int generation_ = 0;
    bool disposed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern const NotifierProvider<TranslationDirectoryNotifier> translationDirectoryProvider;

} // namespace tolvane
