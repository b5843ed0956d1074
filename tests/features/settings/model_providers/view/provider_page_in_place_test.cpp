// The provider page and its unified model list set what changes in place: a list of models read
// again keeps the card of each model still listed and sets it to the model's values, a failed read
// and its retry keep them too, and a switch of language or theme destroys no widget.

#include "features/settings/model_providers/page/model_provider_settings_page.h"
#include "features/settings/model_providers/state/provider_settings_providers.h"
#include "features/settings/model_providers/view/provider_capability_labels.h"
#include "features/settings/model_providers/view/provider_card.h"
#include "features/settings/model_providers/view/unified_models_section.h"

#include "tests/features/settings/model_providers/scripted_provider_gateway.h"

#include "features/model_providers/data/provider_list_providers.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/coro/wait_for_task.h"
#include "testing/event_count/widgets_destroyed.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;
namespace common = brivanta::client::common;

// Builds one entry of the scripted list. Fields not set here, such as available and
// embeddingRuntime, keep the defaults of the type, and tests that need other values set them on
// the copy they pass to the gateway.
UnifiedModelEntry model(const char* id, common::WorkerType type, ModelSource source, bool isDefault = false)
{
    UnifiedModelEntry entry;
    entry.modelId = QString::fromLatin1(id);
    entry.displayName = QStringLiteral("Model ") + QString::fromLatin1(id);
    entry.workerType = type;
    entry.source = source;
    entry.isDefault = isDefault;
    // The boundary follows the source in two cases: cloud gives cloud, anything else gives
    // localDevice. A lan model such as m3 therefore starts as localDevice too, and a test that
    // wants the lan boundary sets it by hand, as changed[2] does below.
    entry.processingBoundary = source == ModelSource::cloud ? DataProcessingBoundary::cloud : DataProcessingBoundary::localDevice;
    return entry;
}

// Holds the scripted gateway and the container that hands it to the widgets. A test puts its
// answers into the gateway, lets the scope read them, and then looks at which widgets are still
// the same objects.
class ProviderPageInPlace : public ::testing::Test {
protected:
    ProviderPageInPlace()
        : gateway(std::make_shared<test::ScriptedProviderGateway>()),
          scope({providerGatewayProvider.overrideWithValue(gateway), isLoggedInProvider.overrideWithValue(true)})
    {
    }
    // The table set by the language steps is shared by the process, so it is taken back here. The
    // destructor also runs when an ASSERT leaves the test early, which a line at the end of the
    // test body would not.
    ~ProviderPageInPlace() override { setEffectiveTranslationTable(nullptr); }

    static void settle()
    {
        // processEvents alone leaves a deleteLater posted at this level pending, so the deferred
        // deletes are sent explicitly. Handling one round may post new events, hence several
        // rounds. Without this a dropped card would still be alive when the test counts the
        // destroyed widgets or looks at a QPointer.
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // The models' list read again, as the section's retry and the page's refresh ask for it.
    void readAgain(QList<UnifiedModelEntry> models)
    {
        // The answer is put in place before the provider is invalidated, since the new read may
        // ask the gateway at once. The call count is also taken before that.
        gateway->unified = std::move(models);
        const int before = gateway->unifiedCalls;
        scope.invalidate(allUnifiedModelsProvider);
        // Both halves are needed: just after the invalidation the state may not be loading yet, so
        // the higher call count proves that a new read took place and isLoading that it ended. A
        // failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return gateway->unifiedCalls > before && !scope.read(allUnifiedModelsProvider).state().isLoading(); }));
        settle();
    }
    QWidget* shownCard(const QWidget* root, const char* id)
    {
        auto* card = root->findChild<QWidget*>(QStringLiteral("unified_model_") + QString::fromLatin1(id));
        // A hidden card gives null just as a missing one does. Steps that expect null therefore
        // pass while the card is kept out of sight; whether it was destroyed is told by the
        // counter or a QPointer.
        return card != nullptr && card->isVisible() ? card : nullptr;
    }
    // Gathers the plain labels first and the elided ones after them, so the order is not that of
    // the screen. Callers ask only whether a text is contained.
    static QStringList shownTexts(const QWidget* root)
    {
        QStringList texts;
        for (const QLabel* label : root->findChildren<QLabel*>()) {
            if (label->isVisible()) {
                texts << label->text();
            }
        }
        for (const ElidedLabel* label : root->findChildren<ElidedLabel*>()) {
            if (label->isVisible()) {
                texts << label->text();
            }
        }
        return texts;
    }

    // Declared before the scope because members are initialized in this order and the scope's
    // override takes the gateway.
    std::shared_ptr<test::ScriptedProviderGateway> gateway;
    ProviderContainer scope;
};

// Each list read again (a model's values changed, the order turned, a failed read and its retry, an empty list and the list again), and a switch of
// language and of theme there and back: the cards of the models listed stay the same widgets and
// show their models' values; only a model gone takes its card away.
TEST_F(ProviderPageInPlace, AListReadAgainKeepsTheCardsOfTheModelsStillListed)
{
    // The positions matter further down: 0 is m1, the one default, 1 is m2, 2 is c1 and 3 is e1.
    // The changes and the removal address the models by these indexes.
    QList<UnifiedModelEntry> first{model("m1", common::WORKER_TYPE_LLM, ModelSource::local, true),
        model("m2", common::WORKER_TYPE_LLM, ModelSource::local), model("c1", common::WORKER_TYPE_LLM, ModelSource::cloud),
        model("e1", common::WORKER_TYPE_TEXT_EMBEDDING, ModelSource::local)};
    // The false is the loaded flag. It makes e1 read as loaded on demand until the first step sets
    // it to true.
    first[3].embeddingRuntime = TextEmbeddingRuntimeStatus{TextEmbeddingImplementation::builtinOnnx, {}, QStringLiteral("cpu"), false, {}};
    gateway->unified = first;
    test::ThemedPlacement placed(new UnifiedModelsSection(scope), AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed.window()->resize(900, 1600);
    // The section reads its list asynchronously, so the cards are waited for before any of them is
    // remembered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownCard(placed.view(), "e1") != nullptr; }));
    QWidget* section = placed.view();
    // A QPointer turns null when its widget is destroyed. A card built anew can then never pass
    // for the old one, even if it were given the same address.
    const QPointer<QWidget> m1 = shownCard(section, "m1");
    const QPointer<QWidget> m2 = shownCard(section, "m2");
    ASSERT_TRUE(m1 && m2);

    // A model of another source and one of another worker type arrive: their cards are built once.
    QList<UnifiedModelEntry> all = first;
    // Appended at the end so that the indexes of the first four models stay valid. With m3 the LLM
    // group holds m1, m2, c1 and m3, which is the count of 4 checked later.
    all.append(model("m3", common::WORKER_TYPE_LLM, ModelSource::lan));
    all.append(model("v1", common::WORKER_TYPE_VLM, ModelSource::cloud));
    readAgain(all);
    ASSERT_NE(shownCard(section, "m3"), nullptr);
    ASSERT_NE(shownCard(section, "v1"), nullptr);
    EXPECT_EQ(shownCard(section, "m1"), m1.data());

    QList<UnifiedModelEntry> changed = all;
    // Works on a copy, so the list in all keeps m1 as the default with its first name. The later
    // steps go back to those values by reading all again.
    changed[0].isDefault = false;
    changed[0].available = false;
    changed[0].displayName = QStringLiteral("Model m1 renamed");
    changed[3].embeddingRuntime->loaded = true;
    changed[2].processingBoundary = DataProcessingBoundary::lan;
    // The reversed list reads v1, m3, e1, c1, m2, m1: the VLM model comes first and the LLM
    // default last.
    const QList<UnifiedModelEntry> turned(changed.rbegin(), changed.rend());
    // Created after the cards of m3 and v1 exist, so their building does not count. From here to
    // the end of the steps no widget below the section may be destroyed or added.
    const test::WidgetsDestroyed destroyed(section);
    // The steps depend on their order, as each starts from the state the one before left. A change
    // ends settled, so its check can look at the widgets at once. An ASSERT inside one of these
    // functions leaves that function only, and the loop goes on.
    const struct {
        const char* name;
        std::function<void()> change;
        std::function<void()> check;
    } steps[] = {
        {"values changed", [&] { readAgain(changed); },
            [&] {
                const QStringList texts = shownTexts(section);
                EXPECT_TRUE(texts.contains(QStringLiteral("Model m1 renamed")));
                // m1 was the single default, so with its flag cleared the badge must be gone from
                // the whole section.
                EXPECT_FALSE(texts.contains(QStringLiteral("默认"))) << "no default model";
                EXPECT_TRUE(texts.contains(QStringLiteral("ONNX · CPU · 已加载")));
                EXPECT_TRUE(texts.contains(QStringLiteral("局域网"))) << "c1's boundary";
                EXPECT_TRUE(texts.contains(QStringLiteral("4 个模型"))) << "LLM's count";
            }},
        {"turned", [&] { readAgain(turned); },
            [&] {
                // The groups keep the fixed order of the worker types whatever the order read.
                const QWidget* llm = shownCard(section, "m1");
                const QWidget* vlm = shownCard(section, "v1");
                ASSERT_TRUE(llm && vlm);
                // mapTo gives both cards' positions in the section's coordinates, which makes them
                // comparable although they lie in different groups.
                EXPECT_LT(llm->mapTo(section, QPoint()).y(), vlm->mapTo(section, QPoint()).y());
            }},
        {"failed", [&] {
                // The list passed along is not seen while the flag is set, but it stays in the
                // gateway. The retry in the next step then answers with all, without setting it
                // again.
                gateway->failUnified = true;
                readAgain(all);
            },
            [&] {
                // The card is out of sight, and the loop's count of 0 right after this says that
                // it was not destroyed.
                EXPECT_EQ(shownCard(section, "m1"), nullptr);
                EXPECT_TRUE(shownTexts(section).contains(QStringLiteral("模型列表加载失败")));
            }},
        {"retried", [&] {
                gateway->failUnified = false;
                // The button starts the read here, so readAgain cannot be used and its wait is
                // repeated. The count has to be taken before the click.
                const int before = gateway->unifiedCalls;
                section->findChild<QPushButton*>(QStringLiteral("unified_models_retry"))->click();
                ASSERT_TRUE(QTest::qWaitFor([&] { return gateway->unifiedCalls > before && !scope.read(allUnifiedModelsProvider).state().isLoading(); }));
                settle();
            },
            [&] {
                EXPECT_NE(shownCard(section, "m1"), nullptr);
                EXPECT_FALSE(shownTexts(section).contains(QStringLiteral("模型列表加载失败")));
            }},
        {"empty", [&] { readAgain({}); },
            [&] {
                // Together with the count of 0 after the step this asks for hidden cards: an empty
                // list does not drop them, unlike a list that still has models but lacks one, as
                // in the last part below.
                EXPECT_EQ(shownCard(section, "m1"), nullptr);
                EXPECT_TRUE(shownTexts(section).contains(QStringLiteral("暂无可用模型")));
            }},
        {"again", [&] { readAgain(all); },
            [&] {
                EXPECT_FALSE(shownTexts(section).contains(QStringLiteral("暂无可用模型")));
                EXPECT_TRUE(shownTexts(section).contains(QStringLiteral("默认"))) << "m1 is the default again";
            }},
        {"English", [&] {
                // The table is set first, since the widgets word themselves from it when they are
                // retranslated. allWidgets also reaches cards that are hidden at the moment.
                setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
                retranslateWidgets(QApplication::allWidgets());
                settle();
            },
            [&] {
                // The texts found are joined and compared as one string, so a failure prints the
                // offending texts and not just a number.
                EXPECT_EQ(test::chineseTextsShown(section).join(QStringLiteral(" | ")).toStdString(), "");
                // The step before read all again, where e1 is not loaded, so the wording for on
                // demand is expected and not the one for loaded.
                EXPECT_TRUE(shownTexts(section).contains(QStringLiteral("ONNX · CPU · Loaded on demand"))) << "the runtime's state is worded too";
            }},
        {"Chinese and the themes", [&] {
                setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
                retranslateWidgets(QApplication::allWidgets());
                // The dark theme is settled before the light one returns, so that the widgets
                // really pass through both instead of seeing only the last.
                placed.setTheme(AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
                settle();
                placed.setTheme(AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
                settle();
            },
            [&] { EXPECT_TRUE(shownTexts(section).contains(QStringLiteral("4 个模型"))); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        step.check();
        // The one counter runs through all steps. Once a widget is destroyed, later steps report
        // it as well, and the first step named in the trace is the one to look at.
        EXPECT_EQ(destroyed.count(), 0) << destroyed.names();
        // A widget built and merely added would escape the count of destroyed ones, so new widgets
        // are ruled out separately.
        EXPECT_EQ(destroyed.builtSince(), 0);
    }
    EXPECT_EQ(shownCard(section, "m1"), m1.data());

    QList<UnifiedModelEntry> without = all;
    // Index 1 is m2. The deferred delete has run by the end of readAgain, so the QPointer can be
    // checked directly.
    without.removeAt(1);
    readAgain(without);
    EXPECT_TRUE(m2.isNull()) << "the card of the model gone";
    EXPECT_EQ(shownCard(section, "m1"), m1.data());
}

// On the provider page every action on a card and every answer sets the sections and cards in
// place: a test whose report stays, a default chosen, a provider switched off, the list read
// again, a provider added and one removed, a switch of language and of theme. Only a test that
// brings another report makes that card's report again, and a provider gone takes its card.
TEST_F(ProviderPageInPlace, ActionsAndAnswersSetTheProviderSectionsAndCardsInPlace)
{
    using Cap = ProviderCapability;
    // Provider a has two capabilities and so a card in two sections; b is the card followed
    // through the test, and t ends the list.
    gateway->providers = {test::providerNamed(QStringLiteral("a"), {Cap::llm, Cap::rerank}),
        test::providerNamed(QStringLiteral("b"), {Cap::llm}), test::providerNamed(QStringLiteral("t"), {Cap::translation})};
    gateway->defaults.entries = {{Cap::llm, QStringLiteral("a")}};
    // The answer to a test equals the report b already shows, so the first step changes nothing on
    // the card but its busy state.
    gateway->testReport = gateway->providers[1].validationReport;
    test::ThemedPlacement placed(new ModelProviderSettingsPage(scope), AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    scope.attachTo(placed.view());
    placed.window()->resize(900, 2400);
    auto* page = static_cast<ModelProviderSettingsPage*>(placed.view());
    // Looks a card up by provider and section together, since the id alone would be ambiguous for
    // a. Hidden cards are passed over and null is returned if none fits.
    const auto card = [page](const char* id, Cap category) -> ProviderCard* {
        for (ProviderCard* found : page->findChildren<ProviderCard*>()) {
            if (found->model().provider.providerId == QLatin1String(id) && found->model().category == category && found->isVisible())
                return found;
        }
        return nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return card("t", Cap::translation) != nullptr && card("b", Cap::llm) != nullptr; }));
    // Work left from building the page has to be done before the counter starts, or it would be
    // charged to the first step.
    settle();
    const auto act = [&](ProviderCard* on, const char* action) {
        ASSERT_NE(on, nullptr);
        // The action is found by its object name and triggered without opening the menu, so no
        // popup enters the widget counts.
        QAction* chosen = on->menu()->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(chosen, nullptr) << action;
        chosen->trigger();
    };
    const auto waitIdle = [&] {
        // An action is over when no provider is marked as operating and the settings are not being
        // read. Checking one alone could let the test go on between the action and the read that
        // follows it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->operatingProvider() && !scope.read(providerSettingsProvider).state().isLoading; }));
        settle();
    };
    const QPointer<ProviderCard> b = card("b", Cap::llm);
    const test::WidgetsDestroyed destroyed(page);
    const struct {
        const char* name;
        std::function<void()> change;
        std::function<void()> check;
    } steps[] = {
        {"a test that keeps the report", [&] {
                act(b, "provider_test_b");
                waitIdle();
            },
            [&] {
                EXPECT_EQ(gateway->tested, QStringList{QStringLiteral("b")});
                ASSERT_FALSE(b.isNull()) << "b's card was made again";
                // The cover is expected to exist and be hidden, so it is set visible and hidden in
                // place instead of being made for each action.
                EXPECT_FALSE(b->findChild<QWidget*>(QStringLiteral("provider_card_busy_cover"))->isVisible());
            }},
        {"b made the default", [&] {
                // The gateway's defaults are changed before the action, so a read that follows it
                // already finds b as the default.
                gateway->defaults.entries = {{Cap::llm, QStringLiteral("b")}};
                act(b, "default");
                waitIdle();
            },
            [&] { EXPECT_EQ(gateway->defaultsSet.size(), 1); }},
        {"a switched off", [&] {
                // The provider is switched off in the gateway as well, so a later read agrees with
                // the answer. The answer carries the report a already has, which leaves the toggle
                // as the one change.
                gateway->providers[0].isActive = false;
                gateway->mutation.validationPassed = true;
                gateway->mutation.validationReport = gateway->providers[0].validationReport;
                act(card("a", Cap::llm), "toggle");
                waitIdle();
            },
            [&] { EXPECT_TRUE(gateway->updated.has_value()); }},
        {"read again", [&] {
                page->refreshAll();
                waitIdle();
            },
            [&] { EXPECT_EQ(card("b", Cap::llm), b.data()); }},
        {"English", [&] {
                setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
                retranslateWidgets(QApplication::allWidgets());
                settle();
            },
            [&] { EXPECT_TRUE(shownTexts(page).contains(QStringLiteral("Default")) || !shownTexts(page).contains(QStringLiteral("默认"))); }},
        {"Chinese and the themes", [&] {
                // Has an empty check of its own; what counts for this step is that the loop finds
                // no widget destroyed or built.
                setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
                retranslateWidgets(QApplication::allWidgets());
                placed.setTheme(AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
                settle();
                placed.setTheme(AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
                settle();
            },
            [] {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        step.check();
        EXPECT_EQ(destroyed.count(), 0) << destroyed.names();
        EXPECT_EQ(destroyed.builtSince(), 0);
        // Later steps act on b, and without it they would fail for the same reason again.
        if (b.isNull())
            break;
    }
    ASSERT_FALSE(b.isNull());
    // Shows that the kept cards took the new values and were not simply left as they were.
    EXPECT_TRUE(b->model().isDefault);
    EXPECT_FALSE(card("a", Cap::llm)->model().provider.isActive);

    // A provider added gets its card, the others stay.
    gateway->providers.append(test::providerNamed(QStringLiteral("c"), {Cap::llm}));
    page->refreshAll();
    waitIdle();
    EXPECT_NE(card("c", Cap::llm), nullptr);
    EXPECT_EQ(destroyed.count(), 0) << destroyed.names();

    // Another report is set in the card's report in place.
    const QPointer<QWidget> report = b->findChild<QWidget*>(QStringLiteral("provider_validation_report_b"));
    ASSERT_NE(report, nullptr);
    // The status now differs from the one b shows. The same report widget must be found afterwards
    // with the new status text.
    gateway->testReport.status = ProviderValidationStatus::failed;
    act(b, "provider_test_b");
    waitIdle();
    EXPECT_EQ(destroyed.count(), 0) << destroyed.names();
    EXPECT_EQ(b->findChild<QWidget*>(QStringLiteral("provider_validation_report_b")), report.data());
    EXPECT_TRUE(shownTexts(b).contains(tolvane::tr(QStringLiteral("settings.provider.validation.status.failed"))));
    EXPECT_EQ(card("b", Cap::llm), b.data());

    // Capabilities turned and added: the chip of each capability the provider still has stays.
    const auto chipOf = [&](Cap capability) -> QWidget* {
        for (QLabel* label : b->findChildren<QLabel*>()) {
            if (label->text() == providerCapabilityShortLabel(capability) && label->isVisible())
                return label;
        }
        return nullptr;
    };
    // Gives b a second chip first, so that the next read can turn the order of two existing chips
    // and add a third in one go.
    gateway->providers[1].capabilities = {Cap::llm, Cap::vlm};
    page->refreshAll();
    waitIdle();
    const QPointer<QWidget> llmChip = chipOf(Cap::llm);
    ASSERT_TRUE(llmChip);
    gateway->providers[1].capabilities = {Cap::vlm, Cap::llm, Cap::rerank};
    page->refreshAll();
    waitIdle();
    EXPECT_EQ(card("b", Cap::llm), b.data());
    EXPECT_EQ(chipOf(Cap::llm), llmChip.data());
    EXPECT_NE(chipOf(Cap::rerank), nullptr);
    // The list now has vlm before llm, so the vlm chip must lie further left although the llm chip
    // is the same widget as before.
    EXPECT_LT(chipOf(Cap::vlm)->mapTo(b, QPoint()).x(), llmChip->mapTo(b, QPoint()).x()) << "in the order of the capabilities";
    EXPECT_EQ(destroyed.count(), 0) << destroyed.names();
}

} // namespace
} // namespace tolvane
