// The annotation settings before an LLM annotation, and the output language card.

#include "features/voice_production/presentation/pages/detail/annotate_config_dialog.h"
#include "features/voice_production/presentation/pages/detail/language_selector_card.h"
#include "features/voice_production/state/voice_production_providers.h"

#include "features/model_providers/data/provider_list_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/state/provider_container.h"

#include "testing/fake_node_agent/pump_until.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <stdexcept>

namespace tolvane::voice_production {
namespace {

// The name is decoded as UTF-8 because the tests pass Chinese names; fields not set here keep
// their defaults.
ProviderDetail provider(const char* id, const char* name)
{
    ProviderDetail p;
    p.providerId = QString::fromLatin1(id);
    p.name = QString::fromUtf8(name);
    return p;
}

TEST(AnnotateConfigDialog, StartsOnTheFirstProviderAndReadsItsNumbers)
{
    // The second argument is the fallback for text that is no number: an empty string gives 10 and
    // "x" gives 0. A number that parses is not clamped.
    EXPECT_EQ(annotateNumber(QStringLiteral(""), 10), 10);
    EXPECT_EQ(annotateNumber(QStringLiteral("x"), 0), 0);
    EXPECT_EQ(annotateNumber(QStringLiteral("-3"), 10), -3);   // taken as typed

    AnnotateConfigDialog dialog(nullptr, {provider("a", "甲"), provider("b", "乙")});
    EXPECT_EQ(dialog.config().llmProviderId, QStringLiteral("a"));
    EXPECT_TRUE(dialog.config().pipelineMode);
    // config() reads the widgets when it is called, so the same dialog answers "a" before this
    // click and "b" after it.
    dialog.findChild<QRadioButton*>(QStringLiteral("voice_annotate_provider_b"))->setChecked(true);
    // An emptied field is no error: the batch size falls back to 10.
    dialog.findChild<QLineEdit*>(QStringLiteral("voice_annotate_batch_size"))->setText(QString());
    dialog.findChild<QLineEdit*>(QStringLiteral("voice_annotate_max_chapters"))->setText(QStringLiteral("5"));
    EXPECT_EQ(dialog.config().llmProviderId, QStringLiteral("b"));
    EXPECT_EQ(dialog.config().synthBatchSize, 10);
    EXPECT_EQ(dialog.config().maxChapters, 5);

    // With no provider there is nothing to annotate with, so the start button must be disabled.
    AnnotateConfigDialog none(nullptr, QList<ProviderDetail>{});
    EXPECT_FALSE(none.findChild<QPushButton*>(QStringLiteral("voice_annotate_start"))->isEnabled());
}

TEST(AnnotateConfigDialog, AFailedProviderListIsReportedAndOpensNothing)
{
    // The co_return is never reached, but it makes the lambda a coroutine. The exception is
    // therefore stored in the task and rethrown where the task is awaited, not here while the
    // notifier is being built.
    ProviderContainer scope{{llmProviderListProvider.overrideWith([](Ref&) {
        return std::make_unique<ProviderListNotifier>([]() -> QCoro::Task<QList<ProviderDetail>> {
            throw std::runtime_error("offline");
            co_return {};
        }());
    })}};
    QWidget host;
    // The outer optional says whether the call has finished, the inner one whether it gave a
    // configuration. A failed load must end as finished with no configuration.
    std::optional<std::optional<AnnotateConfig>> result;
    // The coroutine reaches its captures through the lambda object, so run has to be a named local
    // that outlives the task.
    auto run = [&]() -> QCoro::Task<void> { result = co_await showAnnotateConfigDialog(&host, scope); };
    auto task = run();
    ASSERT_TRUE(test::pumpUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    ASSERT_TRUE(scope.read(appFeedbackProvider).state());
    EXPECT_TRUE(scope.read(appFeedbackProvider).state()->message.startsWith(QStringLiteral("加载 Provider 失败: ")));
    EXPECT_FALSE(host.findChild<AnnotateConfigDialog*>());
}

TEST(LanguageSelectorCard, AutoFirstThenTheOfferedLanguages)
{
    TTSCapabilities capabilities;
    capabilities.available = true;
    capabilities.modelName = QStringLiteral("voice-1");
    capabilities.languages = {{QStringLiteral("en-US"), QStringLiteral("English")}, {QStringLiteral("zh-CN"), QStringLiteral("中文")}};
    ProviderContainer scope{{ttsCapabilitiesProvider.overrideWith([capabilities](Ref&) {
        auto notifier = std::make_unique<TtsCapabilitiesNotifier>();
        // The capabilities go in as a parameter, not a capture: a parameter is copied into the
        // coroutine frame and outlives the temporary lambda.
        notifier->load([](TTSCapabilities c) -> QCoro::Task<TTSCapabilities> { co_return c; }(capabilities));
        return notifier;
    })}};
    LanguageSelectorCard card(scope);
    card.show();
    ASSERT_TRUE(test::pumpUntil([&] { return card.findChild<QPushButton*>(QStringLiteral("voice_language_zh-CN")); }));
    EXPECT_TRUE(card.findChild<QPushButton*>(QStringLiteral("voice_language_auto"))->isChecked());
    card.findChild<QPushButton*>(QStringLiteral("voice_language_zh-CN"))->click();
    ASSERT_TRUE(test::pumpUntil([&] { return scope.read(projectOutputLanguageProvider).state() == QStringLiteral("zh-CN"); }));
    ASSERT_TRUE(test::pumpUntil([&] {
        // The chip is looked up again on every pass, so the check holds even if the card replaces
        // its buttons after a choice.
        auto* chip = card.findChild<QPushButton*>(QStringLiteral("voice_language_zh-CN"));
        return chip && chip->isChecked();
    }));
    card.findChild<QPushButton*>(QStringLiteral("voice_language_zh-CN"))->click();   // a second click keeps it
    // No change is expected, so there is no condition to wait for; one pass lets a queued change
    // land before the state is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(scope.read(projectOutputLanguageProvider).state(), QStringLiteral("zh-CN"));
}

} // namespace
} // namespace tolvane::voice_production
