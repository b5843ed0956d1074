/*
 * Tests built on this fixture run real service clients and widgets against a server held in the
 * same object, so a click goes from the widget through the provider container to the fake agent
 * and back. The constructor starts the server, SetUp loads the Chinese texts and begins recording
 * feedback, and openPage or a derived test puts the widget under test in `placed`. Answers arrive
 * through the event loop, so a test has to pump it before checking what they changed.
 */
#pragma once

// The knowledge index page placed as the app places it, over the fake node agent serving the
// sample knowledge bases and file pool, with usable providers listed, the quick set-up already
// offered, and every feedback message kept.

#include "features/knowledge/presentation/index/knowledge_index_page.h"
#include "features/knowledge/presentation/index/knowledge_quick_setup_preferences.h"

#include "features/knowledge/state/knowledge_base_providers.h"
#include "features/model_providers/data/provider_list_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"

#include "tests/features/knowledge/knowledge_agent.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_knowledge/sample_knowledge.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace tolvane::test {

// Whether the quick set-up was offered, held in memory.
class HeldQuickSetupPreferences final : public KnowledgeQuickSetupPreferences {
public:
    // Starting as true makes shouldShowPrompt answer false; a test of the offer itself sets this
    // to false before the page asks.
    bool shown = true;
    // Counts the calls, which `shown` cannot tell because it may already be true.
    int marked = 0;
    QCoro::Task<bool> shouldShowPrompt() override { co_return !shown; }
    QCoro::Task<bool> markPromptShown() override
    {
        shown = true;
        ++marked;
        co_return true;
    }
};

inline ProviderDetail usableProvider(const char* id, const char* name, const char* model, bool recommended, int tokens = 0)
{
    ProviderDetail provider;
    provider.providerId = QString::fromUtf8(id);
    provider.name = QString::fromUtf8(name);
    provider.modelName = QString::fromUtf8(model);
    provider.isDefaultForRequestedCapability = recommended;
    provider.isActive = true;
    provider.validationReport.status = ProviderValidationStatus::passed;
    provider.maxInputTokens = tokens;
    return provider;
}

inline Override providersOf(const NotifierProvider<ProviderListNotifier>& list, QList<ProviderDetail> providers)
{
    return list.overrideWith([providers](Ref&) {
        // The list is a parameter, not a capture: a coroutine keeps its parameters in its own
        // frame, while a capture would live in this local lambda, which is gone once the factory
        // returns and the task may still be waiting to run.
        auto listed = [](QList<ProviderDetail> held) -> QCoro::Task<QList<ProviderDetail>> { co_return held; };
        return std::make_unique<ProviderListNotifier>(listed(providers));
    });
}

class KnowledgePagesTest : public ::testing::Test {
protected:
    KnowledgePagesTest()
    {
        server.addService(&sample.admin);
        server.addService(&sample.constants);
        server.addService(&sample.ingest);
        server.addService(&sample.visual);
        server.start();
        // The service members were already built from `channels` by now; the channel is made last,
        // once the server it leads to is running.
        channels.channel = channelTo(server);
    }

    void SetUp() override
    {
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        feedbackWatch = container.listen(appFeedbackProvider, nullptr, [this] {
            // A change to an empty state adds nothing, so `feedback.back()` stays the latest real
            // message.
            if (const auto& event = container.read(appFeedbackProvider).state())
                feedback.push_back(*event);
        });
    }

    void TearDown() override
    {
        // The widgets go first, while the containers and services they read still exist, including
        // those a derived fixture declares, which are destroyed before this class's members.
        placed.reset();
        // Objects handed to deleteLater are destroyed here, since processEvents alone leaves such
        // deletions pending.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setEffectiveTranslationTable(nullptr);
    }

    KnowledgeIndexPage* openPage(int width = 1280, int height = 860)
    {
        placed = std::make_unique<ThemedPlacement>(new KnowledgeIndexPage(container),
            AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        placed->view()->window()->resize(width, height);
        QCoreApplication::processEvents();
        return static_cast<KnowledgeIndexPage*>(placed->view());
    }

    template <class Widget = QWidget>
    Widget* find(const QString& key) const
    {
        // Searching from the window also reaches dialogs opened beside the page; the result is
        // null when no child has both this name and this type.
        return placed->view()->window()->findChild<Widget*>(key);
    }

    // The knowledge bases once their list has loaded.
    const KnowledgeBaseList& bases()
    {
        auto& list = container.read(knowledgeBaseListProvider);
        EXPECT_TRUE(pumpUntil([&] { return list.state().hasValue() && !list.state().isLoading(); }));
        return list.state().value();
    }

    SampleKnowledgeAgent sample{std::chrono::milliseconds(0)};
    FakeNodeAgentServer server;
    SwappableChannel channels;
    KnowledgeBaseGrpcService baseService{channels};
    KBFileGrpcService fileService{channels};
    KBConstantsGrpcService constantsService{channels};
    std::shared_ptr<HeldQuickSetupPreferences> quickSetup = std::make_shared<HeldQuickSetupPreferences>();
    // The overrides keep the addresses of the services above, so the container is declared after
    // them and destroyed before them. Only "embed-b" is the recommended embedding model, and the
    // vlm list is empty.
    ProviderContainer container{{knowledgeBaseServiceProvider.overrideWithValue(&baseService),
        kbFileServiceProvider.overrideWithValue(&fileService), kbConstantsServiceProvider.overrideWithValue(&constantsService),
        knowledgeQuickSetupPreferencesProvider.overrideWith(
            [this](Ref&) -> std::shared_ptr<KnowledgeQuickSetupPreferences> { return quickSetup; }),
        providersOf(embeddingProviderListProvider,
            {usableProvider("embed-a", "本机向量", "bge-small", false, 512), usableProvider("embed-b", "云端向量", "text-embed-3", true, 8192)}),
        providersOf(llmProviderListProvider, {usableProvider("llm-a", "通用对话", "qwen-7b", true)}),
        providersOf(vlmProviderListProvider, {})}};
    Subscription feedbackWatch;
    std::vector<AppFeedbackEvent> feedback;
    std::unique_ptr<ThemedPlacement> placed;
};

} // namespace tolvane::test
