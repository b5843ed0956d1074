#pragma once

// A provider container whose routing scope, gateway and detection service reach the fake
// translation agent, with one local target listed and chosen for every entry of the page.

#include "features/translation/state/translation_providers/translation_entry_parts.h"
#include "features/translation/state/translation_providers/translation_gateway_provider.h"

#include "core/router/app_router_provider.h"
#include "core/state/provider_container.h"

#include "tests/features/translation/operation/translation_fixture.h"

namespace tolvane::test {

class TranslationTabsFixture : public TranslationOperationFixture {
protected:
    void SetUp() override
    {
        tl::ListTranslationTargetsResponse listing;
        *listing.mutable_scope() = translationScope(kTranslationScope);
        *listing.add_targets() = sampleLocalTarget();
        agent.translation.ListTranslationTargetsReplies.setFallback(
            UnaryReply<tl::ListTranslationTargetsResponse>::success(listing));
        auto& directory = container->read(translationDirectoryProvider);
        ASSERT_TRUE(pumpUntil([&] { return directory.state().hasValue() && !directory.state().isLoading(); }));
    }

    void TearDown() override
    {
        container.reset();
        TranslationOperationFixture::TearDown();
    }

    void choose(TranslationEntry entry)
    {
        tl::TranslationSelection selection;
        selection.mutable_local_model()->set_model_id("local-mt");
        container->read(translationSelectionProvider(entry)).select(selection);
    }

    TranslationOperationController& operation(TranslationEntry entry)
    {
        return container->read(translationOperationProvider(entry));
    }

    bool waitForPhase(TranslationEntry entry, TranslationPhase phase)
    {
        return pumpUntil([&] { return operation(entry).state().phase == phase; });
    }

    // The request a tab of `entry` sends for `texts` with the default languages "auto" → "zh".
    tl::PrepareTranslationRequest tabRequest(const std::vector<std::string>& texts)
    {
        auto request = textsRequest(texts);
        request.set_source_language("auto");
        return request;
    }

    void changeScope()
    {
        routing = CapabilityRoutingScope{QStringLiteral("profile-1"), 1, QStringLiteral("space-9"), 1};
        container->invalidate(capabilityRoutingScopeProvider);
    }

    std::optional<CapabilityRoutingScope> routing = kTranslationScope;
    TranslationFacadeGrpcService detectService{agent.channels};
    std::unique_ptr<ProviderContainer> container = std::make_unique<ProviderContainer>(std::vector<Override>{
        capabilityRoutingScopeProvider.overrideWith([this](Ref&) { return routing; }),
        translationGatewayProvider.overrideWithValue(gateway),
        translationFacadeServiceProvider.overrideWithValue(&detectService),
        // A router without the sign-in guard, so that a page's navigation can be followed.
        appRouterProvider.overrideWith([](Ref&) {
            return std::make_shared<AppRouter>(
                [](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; },
                [](TelemetryRouteId) -> QCoro::Task<void> { co_return; });
        })});
};

} // namespace tolvane::test
