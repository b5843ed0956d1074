// The provider settings views: the page's sections, cards and actions, the report card, the
// unified model list, the add page's two steps and the edit dialog.
#include "features/settings/model_providers/page/model_provider_settings_page.h"

#include "features/settings/model_providers/state/provider_settings_failure.h"
#include "features/settings/model_providers/state/provider_settings_providers.h"
#include "features/settings/model_providers/view/add_provider_page.h"
#include "features/settings/model_providers/view/edit_provider_dialog.h"
#include "features/settings/model_providers/view/provider_card.h"
#include "features/settings/model_providers/view/provider_catalog_field.h"
#include "features/settings/model_providers/view/provider_form_parts.h"
#include "features/settings/model_providers/view/provider_model_field.h"
#include "features/settings/model_providers/view/provider_validation_report_card.h"
#include "features/settings/model_providers/view/unified_models_section.h"

#include "tests/features/settings/model_providers/scripted_provider_gateway.h"

#include "features/model_providers/data/provider_list_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/cut_texts.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;
using test::providerNamed;
using Cap = ProviderCapability;
using test::ThemedPlacement;
namespace common = brivanta::client::common;

// Serves the tests of the page, the add page and the edit dialog. No translation table is set
// unless a test does so, which is why many expected texts are the translation keys themselves.
class ProviderViews : public ::testing::Test {
protected:
    ProviderViews() : gateway(std::make_shared<test::ScriptedProviderGateway>()),
          scope({providerGatewayProvider.overrideWithValue(gateway)})
    {
    }

    // The last message published through the app's feedback.
    QString lastMessage()
    {
        // The state holds one event and not a queue: a message stays readable here until the next
        // one replaces it, and an empty string means that none was published yet.
        const auto& event = scope.read(appFeedbackProvider).state();
        return event ? event->message : QString();
    }

    // An OpenAI provider at an HTTPS endpoint with its key stored.
    static ProviderDetail providerWithStoredKey()
    {
        ProviderDetail provider = providerNamed(QStringLiteral("p"), {Cap::llm});
        provider.presetId = QStringLiteral("openai");
        provider.backendType = 20;
        // The detail tells only that a key is stored, not the key itself. The edit dialog
        // therefore has to work with an empty key field for such a provider.
        provider.hasApiKey = true;
        provider.apiEndpoint = QStringLiteral("https://api.example.com/v1");
        return provider;
    }

    template <class W>
    W* place(W* view)
    {
        // Each call replaces the earlier placement, so pointers into a view placed before must not
        // be used afterwards. A test can show the page, the add page and a plain host for a dialog
        // one after the other this way.
        placed = std::make_unique<ThemedPlacement>(view, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        // Widgets below the view find the container through it, so the scope is attached before
        // the events are processed.
        scope.attachTo(placed->view());
        QCoreApplication::processEvents();
        return view;
    }

    ModelProviderSettingsPage* openPage()
    {
        auto* page = place(new ModelProviderSettingsPage(scope));
        // Waits for a call as well as for the end of loading, because isLoading may still be false
        // before the first read has begun. EXPECT is used since ASSERT needs a function that
        // returns void. The gateway's answers must be set before this is called; a failed read
        // ends the wait too.
        EXPECT_TRUE(QTest::qWaitFor([&] { return gateway->listCalls > 0 && !scope.read(providerSettingsProvider).state().isLoading; }));
        QCoreApplication::processEvents();
        return page;
    }

    QList<ProviderCard*> cards(QWidget* root, Cap category)
    {
        QList<ProviderCard*> found;
        // Takes hidden cards as well and gives them in the order of the widget tree, which the
        // tests use when they index the result.
        for (ProviderCard* card : root->findChildren<ProviderCard*>()) {
            if (card->model().category == category)
                found.append(card);
        }
        return found;
    }

    std::shared_ptr<test::ScriptedProviderGateway> gateway;
    ProviderContainer scope;
    // Declared last and so destroyed first: the widgets go while the container they read from
    // still exists.
    std::unique_ptr<ThemedPlacement> placed;
};

TEST_F(ProviderViews, APageShowsEachProviderUnderEachOfItsCapabilitiesWithThatSectionsDefault)
{
    // Covers three cases: a provider with two capabilities, one in a section without a default,
    // and one that is inactive and not validated. The default is set for rerank alone, so both
    // must be marked in one section and not in the other.
    gateway->providers = {providerNamed(QStringLiteral("both"), {Cap::llm, Cap::rerank}),
        providerNamed(QStringLiteral("tr"), {Cap::translation}),
        providerNamed(QStringLiteral("off"), {Cap::llm}, false, ProviderValidationStatus::notValidated)};
    gateway->defaults.entries = {{Cap::rerank, QStringLiteral("both")}};
    ModelProviderSettingsPage* page = openPage();
    // The state can be loaded before the cards are built, hence the second wait after openPage.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cards(page, Cap::rerank).size() == 1; }));
    ASSERT_EQ(cards(page, Cap::llm).size(), 2);
    EXPECT_TRUE(cards(page, Cap::rerank)[0]->model().isDefault);
    EXPECT_FALSE(cards(page, Cap::llm)[0]->model().isDefault);
    EXPECT_TRUE(cards(page, Cap::llm)[0]->offersDefault());
    // Translation never offers a default, neither as star nor in the menu.
    ProviderCard* translation = cards(page, Cap::translation).value(0);
    // value(0) gives null on an empty list, so a missing card fails here instead of crashing on
    // the index.
    ASSERT_TRUE(translation);
    EXPECT_FALSE(translation->offersDefault());
    // For translation the action does not exist at all, whereas for a provider that has not passed
    // it is there but disabled, as checked below.
    EXPECT_FALSE(translation->menu()->findChild<QAction*>(QStringLiteral("default")));
    // An inactive provider that has not passed: no toggle, no default, but a test.
    ProviderCard* off = cards(page, Cap::llm)[1];
    EXPECT_FALSE(off->menu()->findChild<QAction*>(QStringLiteral("toggle"))->isEnabled());
    EXPECT_FALSE(off->menu()->findChild<QAction*>(QStringLiteral("default"))->isEnabled());
    // The name of the test action ends in the provider's id, here off, while toggle and default
    // are named alike on each card.
    EXPECT_TRUE(off->menu()->findChild<QAction*>(QStringLiteral("provider_test_off"))->isEnabled());
}

TEST_F(ProviderViews, TestCoversTheCardAndShowsTheNewReport)
{
    gateway->providers = {providerNamed(QStringLiteral("a"), {Cap::llm}, true, ProviderValidationStatus::notValidated)};
    ModelProviderSettingsPage* page = openPage();
    // The provider starts as not validated and the scripted answer says passed, so the state
    // checked below can only come from that answer.
    gateway->testReport.status = ProviderValidationStatus::passed;
    waitForTask(page->testProvider(gateway->providers[0]));
    EXPECT_EQ(gateway->tested, QStringList{QStringLiteral("a")});
    // The mark that a provider is being worked on must be gone once the task ends, or its card
    // would stay covered.
    EXPECT_FALSE(page->operatingProvider());
    EXPECT_EQ(scope.read(providerSettingsProvider).state().providers[0].validationReport.status, ProviderValidationStatus::passed);

    // With the failure switched on the user is told through the feedback, and the message names
    // the validation as what failed.
    gateway->failTest = true;
    waitForTask(page->testProvider(gateway->providers[0]));
    EXPECT_EQ(lastMessage(), QStringLiteral("settings.provider.failure.validate"));
}

TEST_F(ProviderViews, DefaultAndToggleNeedAPassedProvider)
{
    const ProviderDetail notPassed = providerNamed(QStringLiteral("n"), {Cap::llm}, false, ProviderValidationStatus::failed);
    gateway->providers = {notPassed};
    ModelProviderSettingsPage* page = openPage();
    // The check lies in the page's method itself and not just in the disabled menu action: called
    // directly it publishes the message and sends nothing to the gateway.
    waitForTask(page->setDefault(notPassed, Cap::llm));
    EXPECT_EQ(lastMessage(), QStringLiteral("settings.provider.validation.must_pass_first"));
    EXPECT_TRUE(gateway->defaultsSet.isEmpty());
    // An inactive provider that failed cannot be switched on, so no update may reach the gateway.
    waitForTask(page->toggleProvider(notPassed));
    EXPECT_FALSE(gateway->updated);

    // Switching an active provider off whose new report did not pass shows that report.
    const ProviderDetail active = providerNamed(QStringLiteral("n"), {Cap::llm});
    gateway->mutation.validationPassed = false;
    gateway->mutation.validationReport.status = ProviderValidationStatus::stale;
    waitForTask(page->toggleProvider(active));
    // Unlike the switching on above, the switching off is sent. The report in the answer then
    // replaces the one in the state, and the message is published because it did not pass.
    ASSERT_TRUE(gateway->updated);
    EXPECT_EQ(gateway->updated->isActive, false);
    EXPECT_EQ(scope.read(providerSettingsProvider).state().providers[0].validationReport.status, ProviderValidationStatus::stale);
    EXPECT_EQ(lastMessage(), QStringLiteral("settings.provider.validation.must_pass_first"));

    // This provider is not in the gateway's list. The detail handed to setDefault is enough for it
    // to go through.
    const ProviderDetail usable = providerNamed(QStringLiteral("u"), {Cap::llm});
    waitForTask(page->setDefault(usable, Cap::llm));
    ASSERT_EQ(gateway->defaultsSet.size(), 1);
    // The second half of each recorded pair is the provider's id.
    EXPECT_EQ(gateway->defaultsSet[0].second, QStringLiteral("u"));
}

TEST_F(ProviderViews, DeleteAsksFirstAndRemovesOnlyOnConfirm)
{
    gateway->providers = {providerNamed(QStringLiteral("a"), {Cap::llm})};
    ModelProviderSettingsPage* page = openPage();
    auto answer = [&](const char* key) {
        // The dialog may open only after some events have run, so it is waited for. It is looked
        // for from the window, because it is not a child of the page.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->window()->findChild<ResponsiveDialog*>() != nullptr; }));
        auto* dialog = page->window()->findChild<ResponsiveDialog*>();
        // A null key stands for dismissing the dialog, which is ended with false; otherwise the
        // button of that name is clicked.
        if (key)
            dialog->findChild<QPushButton*>(QString::fromLatin1(key))->click();
        else
            dialog->finishWith(false);
    };
    // A QCoro task starts when it is called and suspends at the dialog, so the answer can be given
    // before the task is waited for. Waiting first would never end, as nobody would answer.
    QCoro::Task<void> cancelled = page->confirmDelete(gateway->providers[0]);
    answer(nullptr);
    waitForTask(std::move(cancelled));
    EXPECT_TRUE(gateway->removed.isEmpty());
    // Lets the first dialog's pending deletion run. Otherwise the search for the second dialog
    // could find the one already answered.
    QTest::qWait(0);
    QCoro::Task<void> confirmed = page->confirmDelete(gateway->providers[0]);
    answer("provider_delete_confirm");
    waitForTask(std::move(confirmed));
    // One entry shows that the dismissed attempt removed nothing and the confirmed one removed the
    // provider once.
    EXPECT_EQ(gateway->removed, QStringList{QStringLiteral("a")});
}

TEST_F(ProviderViews, FirstLoadFailureOffersRetry)
{
    // Set before the page opens, so the very first read fails and there are no earlier cards to
    // show in place of the failure.
    gateway->failList = true;
    ModelProviderSettingsPage* page = openPage();
    auto* failure = page->findChild<QLabel*>(QStringLiteral("model_provider_load_failure"));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->text(), QStringLiteral("settings.provider.failure.load_providers"));
    // The gateway has to answer well again before the retry is clicked, since the click starts the
    // new read.
    gateway->failList = false;
    gateway->providers = {providerNamed(QStringLiteral("a"), {Cap::llm})};
    page->findChild<QPushButton*>(QStringLiteral("model_provider_retry"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cards(page, Cap::llm).size() == 1; }));
}

TEST(ProviderValidationReportCardText, IssuesStatusAndTime)
{
    EXPECT_EQ(providerValidationIssueKey(ProviderValidationIssueCode::timeout), QStringLiteral("settings.provider.validation.issue.timeout"));
    EXPECT_EQ(providerValidationIssueKey(ProviderValidationIssueCode::credentialInsecureTransport),
        QStringLiteral("settings.provider.validation.issue.credential_insecure_transport"));
    // 40 is outside the codes the view has a text for, as could arrive from a newer server. Such a
    // value falls back to the unspecified text instead of an empty one.
    EXPECT_EQ(providerValidationIssueKey(static_cast<ProviderValidationIssueCode>(40)),
        QStringLiteral("settings.provider.validation.issue.unspecified"));
    // Month, day, hour, minute and second all have one digit here, so the expected text shows that
    // each is padded to two.
    EXPECT_EQ(formatValidationTime(QDateTime(QDate(2025, 3, 5), QTime(9, 7, 3), Qt::LocalTime)), QStringLiteral("2025-03-05 09:07:03"));

    ProviderValidationReport report;
    report.status = ProviderValidationStatus::failed;
    // Both checks failed, but only the first has an issue code. Its line shows the text of the
    // issue, while the second, with none, falls back to the text of its status.
    report.checks = {{ProviderValidationCheckKind::endpoint, ProviderValidationCheckStatus::failed, ProviderValidationIssueCode::timeout, 12},
        {ProviderValidationCheckKind::model, ProviderValidationCheckStatus::failed, ProviderValidationIssueCode::none, 0}};
    ProviderValidationReportCard card(QStringLiteral("Open AI"), report, false);
    // The object name is made from the name given to the card in lower case with an underscore for
    // the space, so "Open AI" becomes open_ai, followed by the position of the check.
    auto* first = card.findChild<QLabel*>(QStringLiteral("provider_validation_check_open_ai_0_text"));
    auto* second = card.findChild<QLabel*>(QStringLiteral("provider_validation_check_open_ai_1_text"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->text(), QStringLiteral("settings.provider.validation.issue.timeout"));
    EXPECT_EQ(second->text(), QStringLiteral("settings.provider.validation.check_status.failed"));
}

TEST(UnifiedModels, GroupsByWorkerTypeThenSource)
{
    auto entry = [](common::WorkerType type, ModelSource source) {
        UnifiedModelEntry e;
        e.workerType = type;
        e.source = source;
        return e;
    };
    // The input starts with rerank and scatters four LLM entries between the others, so neither
    // the order of the groups nor their members can come from the order read.
    const auto groups = groupModelsByWorkerType({entry(common::WORKER_TYPE_RERANK, ModelSource::local),
        entry(common::WORKER_TYPE_LLM, ModelSource::local), entry(common::WORKER_TYPE_ASR, ModelSource::cloud),
        entry(common::WORKER_TYPE_LLM, ModelSource::lan), entry(common::WORKER_TYPE_LLM, ModelSource::local),
        entry(common::WORKER_TYPE_LLM, ModelSource::unspecified)});
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].workerType, common::WORKER_TYPE_LLM);
    // The four are one local, one lan, another local and one of unspecified source; an unknown
    // source must not drop a model from the count.
    EXPECT_EQ(groups[0].count(), 4);
    EXPECT_EQ(groups[1].workerType, common::WORKER_TYPE_RERANK);
    // ASR has no group title of its own. It comes after the known types and shows the name of its
    // worker type in brackets, so the user can still tell what it is.
    EXPECT_EQ(unifiedWorkerTypeLabel(groups[2].workerType), QStringLiteral("其他 (WORKER_TYPE_ASR)"));

    // The parts are joined from what is set: cpu is written in capitals and the loaded flag
    // chooses the third part. With an empty device, as for the plugin below, that part is left out
    // without a doubled separator, and a reason for a fallback is added at the end.
    TextEmbeddingRuntimeStatus onnx{TextEmbeddingImplementation::builtinOnnx, {}, QStringLiteral("cpu"), true, {}};
    EXPECT_EQ(embeddingRuntimeLabel(onnx), QStringLiteral("ONNX · CPU · 已加载"));
    TextEmbeddingRuntimeStatus plugin{TextEmbeddingImplementation::plugin, {}, {}, false, QStringLiteral("no gpu")};
    EXPECT_EQ(embeddingRuntimeLabel(plugin), QStringLiteral("Plugin · 按需加载 · 降级: no gpu"));
}

ProviderPreset preset(const char* id, int backend, ProviderCredentialRequirement credentials)
{
    ProviderPreset p;
    p.presetId = QString::fromLatin1(id);
    p.displayName = QStringLiteral("Vendor ") + p.presetId;
    p.backendType = backend;
    p.defaultApiEndpoint = QStringLiteral("https://api.%1.test/v1").arg(p.presetId);
    p.credentialRequirement = credentials;
    p.supportedCapabilities = {Cap::llm, Cap::vlm, Cap::textEmbedding};
    // Lists vlm before llm, the reverse of the supported capabilities above, so a test can see
    // which of the two lists the form took its order from.
    p.recommendedModelOptions = {{QStringLiteral("chat-1"), {Cap::vlm, Cap::llm}}};
    return p;
}

// The object name sits on the line edit inside the field, so that is compared and the field around
// it returned. For a name not in the form the result is null, which most callers use without a
// check, so a renamed field shows up as a crash.
ProviderTextField* fieldOf(QWidget* root, const char* name)
{
    for (auto* field : root->findChildren<ProviderTextField*>()) {
        if (field->lineEdit()->objectName() == QStringLiteral("provider_field_") + QLatin1String(name))
            return field;
    }
    return nullptr;
}

TEST_F(ProviderViews, AddPageKeepsAliasAndModelAcrossPresetsAndSendsOnlyAValidForm)
{
    gateway->presets = {preset("openai", 20, ProviderCredentialRequirement::required),
        preset("ollama", 10, ProviderCredentialRequirement::optional)};
    auto* page = place(new AddProviderPage(scope));
    // The presets are read asynchronously, so the grid is ready only when a preset's tile exists.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->findChild<QWidget*>(QStringLiteral("provider_preset_openai")) != nullptr; }));
    page->selectPreset(gateway->presets[0]);
    fieldOf(page, "alias")->setText(QStringLiteral("main"));
    // Typed for the first preset so that its loss can be seen after the change: a key belongs to
    // one vendor and must not be carried to another.
    fieldOf(page, "api_key")->setText(QStringLiteral("sk-typed"));
    page->backToGrid();
    page->selectPreset(gateway->presets[1]);
    // What the user chose freely stays, while the name is taken from the new preset and the key
    // field is empty again.
    EXPECT_EQ(fieldOf(page, "alias")->text(), QStringLiteral("main"));
    EXPECT_EQ(fieldOf(page, "name")->text(), QStringLiteral("Vendor ollama"));
    EXPECT_EQ(fieldOf(page, "api_key")->text(), QString());
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("provider_context_budget_hint")));

    // No capability: nothing is sent.
    waitForTask(page->submit());
    EXPECT_FALSE(gateway->added);
    // isHidden tells whether the label itself was hidden, whatever the state of the widgets around
    // it, so it suits a form that may not be fully shown.
    EXPECT_FALSE(page->findChild<QLabel*>(QStringLiteral("provider_capability_error"))->isHidden());

    // A recommended model brings its capabilities; a failed report keeps the page open.
    page->selectModel(QStringLiteral("chat-1"));
    // A plain http address is refused together with a key, because the key would travel
    // unencrypted. The error is put on the endpoint field and nothing is sent.
    fieldOf(page, "endpoint")->setText(QStringLiteral("http://192.168.1.9:11434"));
    fieldOf(page, "api_key")->setText(QStringLiteral("key"));
    waitForTask(page->submit());
    EXPECT_FALSE(gateway->added);
    EXPECT_EQ(fieldOf(page, "endpoint")->error(), QStringLiteral("settings.provider.endpoint_https_required_with_key"));

    // With the key removed the same http address is accepted, so the form now gets as far as the
    // gateway. The answer there is a report that failed.
    fieldOf(page, "api_key")->setText(QString());
    gateway->mutation.validationPassed = false;
    gateway->mutation.validationReport.status = ProviderValidationStatus::failed;
    // Created before the submit, since a spy counts only signals sent after it was connected.
    QSignalSpy closed(page, &AddProviderPage::closeRequested);
    waitForTask(page->submit());
    ASSERT_TRUE(gateway->added);
    // The order is that of the recommended model, vlm and then llm, and textEmbedding is missing
    // although the preset supports it.
    EXPECT_EQ(gateway->added->capabilities, (QList<Cap>{Cap::vlm, Cap::llm}));
    EXPECT_EQ(gateway->added->modelName, QStringLiteral("chat-1"));
    EXPECT_EQ(gateway->added->alias, QStringLiteral("main"));
    // An empty key field becomes no key at all and not an empty string.
    EXPECT_FALSE(gateway->added->apiKey);
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(page->findChild<ProviderValidationReportCard*>(QStringLiteral("provider_validation_report_add_provider")));

    gateway->mutation.validationPassed = true;
    waitForTask(page->submit());
    // The signal came once over both submits, so the failed one did not ask for the page to close.
    EXPECT_EQ(closed.count(), 1);
}

// The switches carry the object name themselves, unlike the text fields, so a direct search is
// enough. The result is null for an unknown key.
AppSwitch* switchOf(QWidget* root, const char* key)
{
    return root->findChild<AppSwitch*>(QStringLiteral("provider_field_") + QLatin1String(key));
}

TEST_F(ProviderViews, BothFormsSendTheHandSetToolCapabilitiesOnlyWhileTheOverrideIsOn)
{
    gateway->presets = {preset("custom_openai", 30, ProviderCredentialRequirement::optional)};
    gateway->mutation.validationPassed = true;
    auto* page = place(new AddProviderPage(scope));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->findChild<QWidget*>(QStringLiteral("provider_preset_custom_openai")) != nullptr; }));
    page->selectPreset(gateway->presets[0]);
    // With no override and no validation yet, the form names the conservative fallback as the
    // source of the capabilities.
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("provider_field_tool_capability_source"))->text(),
        QStringLiteral("settings.provider.validation.capability_source.conservative_fallback"));
    switchOf(page, "manual_tool_override")->click();
    switchOf(page, "supports_tool_calls")->click();
    switchOf(page, "supports_parallel_tool_calls")->click();
    // Turning tool calls off takes the parallel calls with it, since they make no sense alone.
    // Turning tool calls on again below does not bring the parallel ones back, which explains the
    // true and false in the value sent.
    switchOf(page, "supports_tool_calls")->click();
    EXPECT_FALSE(switchOf(page, "supports_parallel_tool_calls")->isChecked());
    switchOf(page, "supports_tool_calls")->click();
    // Brings capabilities into the form; without one the submit would stop at the capability
    // error.
    page->selectModel(QStringLiteral("chat-1"));
    waitForTask(page->submit());
    ASSERT_TRUE(gateway->added);
    EXPECT_EQ(gateway->added->manualToolCapabilityOverride,
        (ModelToolCapabilityFacts{ModelToolCapabilitySource::manualOverride, true, false}));

    ProviderDetail provider = providerNamed(QStringLiteral("p"), {Cap::llm});
    provider.presetId = QStringLiteral("custom_openai");
    provider.apiEndpoint = QStringLiteral("https://api.example.com/v1");
    // The override says true for both, whereas the report from the live validation says no tool
    // calls. The values shown thus tell which of the two the dialog is using.
    provider.manualToolCapabilityOverride = ModelToolCapabilityFacts{ModelToolCapabilitySource::manualOverride, true, true};
    provider.validationReport.toolCapabilitySource = ModelToolCapabilitySource::liveValidation;
    provider.validationReport.supportsToolCalls = false;
    // An empty widget takes the place of the add page and serves as the host from which the dialog
    // is opened.
    place(new QWidget);
    std::optional<ProviderUpdate> sent;
    QPointer<ResponsiveDialog> dialog = openEditProviderDialog(placed->view(), scope, provider,
        [&](ProviderUpdate update) -> QCoro::Task<ProviderMutationResult> {
            // The callback stands in for the save of the page: it keeps the update for the checks
            // below instead of sending it.
            sent = update;
            co_return ProviderMutationResult{};
        });
    EXPECT_TRUE(switchOf(dialog, "supports_parallel_tool_calls")->isChecked());
    // With the override off the switches fall back to the report, so tool calls go from on to off
    // and the source shown changes to the live validation.
    switchOf(dialog, "manual_tool_override")->click();
    EXPECT_FALSE(switchOf(dialog, "supports_tool_calls")->isChecked());
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("provider_field_tool_capability_source"))->text(),
        QStringLiteral("settings.provider.validation.capability_source.live_validation"));
    dialog->findChild<QPushButton*>(QStringLiteral("provider_save"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent.has_value(); }));
    // An override that is off must be left out of the update. Sending the last switch positions
    // would store values the user no longer wants to set by hand.
    EXPECT_FALSE(sent->manualToolCapabilityOverride);
    dialog->finishWith(false);
}

TEST_F(ProviderViews, EditKeepsAStoredKeyUnlessTypedAndRefusesMovingItToAnotherServer)
{
    const ProviderDetail provider = providerWithStoredKey();
    place(new QWidget);
    std::optional<ProviderUpdate> sent;
    ProviderMutationResult answer;
    // A passed answer lets the dialog close after the save, which the last line of the test waits
    // for.
    answer.validationPassed = true;
    QPointer<ResponsiveDialog> dialog = openEditProviderDialog(placed->view(), scope, provider,
        [&](ProviderUpdate update) -> QCoro::Task<ProviderMutationResult> {
            sent = update;
            co_return answer;
        });
    ProviderTextField* key = fieldOf(dialog, "edit_api_key");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->lineEdit()->echoMode(), QLineEdit::Password);
    // Even a typed space is a new credential: the catalogue is not consulted.
    auto* catalog = dialog->findChild<ProviderCatalogField*>();
    ASSERT_TRUE(catalog);
    // The field starts empty with a key stored, and the suffix is not yet draft. That makes the
    // change caused by the typed space visible.
    EXPECT_EQ(catalog->statusSuffix(), QStringLiteral("unavailable"));
    key->setText(QStringLiteral(" "));
    EXPECT_EQ(catalog->statusSuffix(), QStringLiteral("draft"));
    // Emptied again so that the following saves run without a typed key and depend on the stored
    // one.
    key->setText(QString());
    // Only the port differs from the stored endpoint, and that already counts as another server.
    // The stored key would go to a place it was not entered for, so the dialog asks for it again
    // and calls nothing.
    fieldOf(dialog, "edit_endpoint")->setText(QStringLiteral("https://api.example.com:8443/v1"));
    auto* save = dialog->findChild<QPushButton*>(QStringLiteral("provider_save"));
    save->click();
    EXPECT_EQ(fieldOf(dialog, "edit_endpoint")->error(), QStringLiteral("settings.provider.credential_reentry_required"));
    EXPECT_FALSE(sent);

    // Scheme, host and port are as before and just the path changes, so the stored key may stay in
    // use.
    fieldOf(dialog, "edit_endpoint")->setText(QStringLiteral("https://api.example.com/v2"));
    fieldOf(dialog, "edit_alias")->setText(QString());
    save->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent.has_value(); }));
    // No key in the update means that the stored one is kept. An emptied alias is different: it is
    // sent as an empty text, so that it can be cleared.
    EXPECT_FALSE(sent->apiKey);
    EXPECT_EQ(sent->alias, QString());
    EXPECT_EQ(sent->apiEndpoint, QStringLiteral("https://api.example.com/v2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }));
}

// The save gets the key trimmed; a key of white space alone sends none, so the stored key stays.
TEST_F(ProviderViews, TheEditDialogSendsTheKeyTrimmedAndABlankKeyNotAtAll)
{
    const ProviderDetail provider = providerWithStoredKey();
    place(new QWidget);
    // Pairs what is typed with the key the update must carry, where nullopt stands for no key. The
    // first case has a space before and a tab after the key, and sk-new is left of it.
    const struct {
        QString typed;
        std::optional<QString> sent;
    } keys[] = {
        {QStringLiteral(" sk-new\t"), QStringLiteral("sk-new")},
        {QStringLiteral(" "), std::nullopt},
        {QStringLiteral(" \t  "), std::nullopt},
    };
    for (const auto& key : keys) {
        std::optional<ProviderUpdate> sent;
        ProviderMutationResult answer;
        answer.validationPassed = true;
        // Each case opens its own dialog with fresh variables, so nothing typed or sent in one
        // round can count for the next.
        QPointer<ResponsiveDialog> dialog = openEditProviderDialog(placed->view(), scope, provider,
            [&](ProviderUpdate update) -> QCoro::Task<ProviderMutationResult> {
                sent = update;
                co_return answer;
            });
        fieldOf(dialog, "edit_api_key")->setText(key.typed);
        dialog->findChild<QPushButton*>(QStringLiteral("provider_save"))->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return sent.has_value(); })) << key.typed.toStdString();
        EXPECT_EQ(sent->apiKey, key.sent) << key.typed.toStdString();
        // The callback refers to variables of this round, so the dialog has to be gone before they
        // go out of scope and the next one opens.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }));
    }
}

// A save that fails is told through the app's feedback, from the dialog laid over the window
// beside the view that holds the scope; the dialog stays open with what was typed.
TEST_F(ProviderViews, AFailedSaveOfTheEditDialogIsToldAndTheDialogStays)
{
    const ProviderDetail provider = providerWithStoredKey();
    place(new QWidget);
    bool called = false;
    QPointer<ResponsiveDialog> dialog = openEditProviderDialog(placed->view(), scope, provider,
        [&](ProviderUpdate) -> QCoro::Task<ProviderMutationResult> {
            // Set before the throw, so the wait below can tell a save that failed from one that
            // was never started.
            called = true;
            throw ProviderSettingsException(ProviderSettingsFailure::updateProvider);
            // Not reached, but needed: the co_return makes the lambda a coroutine. Without it the
            // exception would be thrown at the call itself and not be delivered through the task,
            // as the failure of a real save is.
            co_return ProviderMutationResult{};
        });
    // The dialog lies outside the widget the scope is attached to. A message that still arrives
    // shows that the dialog does not depend on its own parents to find the container.
    ASSERT_NE(dialog->parentWidget(), placed->view()) << "a layer of the window, outside the view";
    fieldOf(dialog, "edit_name")->setText(QStringLiteral("renamed"));
    dialog->findChild<QPushButton*>(QStringLiteral("provider_save"))->click();
    // The message is published some time after the callback has thrown, so both are waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return called && !lastMessage().isEmpty(); }));
    EXPECT_EQ(lastMessage(), tolvane::tr(QStringLiteral("settings.provider.failure.update")));
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(fieldOf(dialog, "edit_name")->text(), QStringLiteral("renamed"));
    dialog->reject();
}

// Pictures of the page, the add page and the edit dialog for a person to look at.
TEST_F(ProviderViews, Screenshots)
{
    // These words appear in the provider names below. They are data and not texts of the app, and
    // are declared as such.
    test::allowShownData({QStringLiteral("文本向量")});
    test::allowShownData({QStringLiteral("主账号")});
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    // This fixture does not reset the translation table itself. The destructor of the local does
    // it, also when an ASSERT returns early, so that later tests see the keys again.
    struct Restore {
        ~Restore() { setEffectiveTranslationTable(nullptr); }
    } restore;
    ProviderDetail openai = providerNamed(QStringLiteral("OpenAI 主账号"), {Cap::llm, Cap::vlm});
    openai.presetId = QStringLiteral("openai");
    openai.backendType = 20;
    openai.keyGroupId = QStringLiteral("g1");
    // Matches the two checks below, 120 and 300 ms.
    openai.validationReport.totalLatencyMs = 420;
    openai.validationReport.checks = {{ProviderValidationCheckKind::endpoint, ProviderValidationCheckStatus::passed,
                                          ProviderValidationIssueCode::none, 120},
        {ProviderValidationCheckKind::credential, ProviderValidationCheckStatus::passed, ProviderValidationIssueCode::none, 300}};
    // The three providers show three states side by side: one that passed and is the default, one
    // active whose check failed, and one inactive that was not validated.
    ProviderDetail ollama = providerNamed(QStringLiteral("本地 Ollama"), {Cap::llm}, true, ProviderValidationStatus::failed);
    ollama.backendType = 10;
    ollama.validationReport.checks = {{ProviderValidationCheckKind::endpoint, ProviderValidationCheckStatus::failed,
        ProviderValidationIssueCode::connectionRefused, 0}};
    ProviderDetail embed = providerNamed(QStringLiteral("文本向量"), {Cap::textEmbedding}, false, ProviderValidationStatus::notValidated);
    embed.backendType = 1;
    gateway->providers = {openai, ollama, embed};
    gateway->defaults.entries = {{Cap::llm, openai.providerId}};
    ModelProviderSettingsPage* page = openPage();
    placed->frame();
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("model_provider_page.png")));

    gateway->presets = {preset("openai", 20, ProviderCredentialRequirement::required),
        preset("ollama", 10, ProviderCredentialRequirement::optional),
        preset("deepseek", 22, ProviderCredentialRequirement::required)};
    // Replaces the page, whose pointer is not used again except to mark it as used at the end.
    auto* add = place(new AddProviderPage(scope));
    ASSERT_TRUE(QTest::qWaitFor([&] { return add->findChild<QWidget*>(QStringLiteral("provider_preset_openai")) != nullptr; }));
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("add_provider_grid.png")));
    add->selectPreset(gateway->presets[0]);
    add->selectModel(QStringLiteral("chat-1"));
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("add_provider_form.png")));
    // The list of models is opened and its events processed before the picture, or it would not be
    // in it yet.
    add->findChild<ProviderModelField*>()->setOpen(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("add_provider_model_list.png")));

    place(new QWidget);
    // The same provider is given a stored key and an endpoint now, so the picture shows the edit
    // dialog as it looks with a key kept.
    openai.hasApiKey = true;
    openai.apiEndpoint = QStringLiteral("https://api.openai.test/v1");
    QPointer<ResponsiveDialog> dialog = openEditProviderDialog(placed->view(), scope, openai,
        [](ProviderUpdate) -> QCoro::Task<ProviderMutationResult> { co_return ProviderMutationResult{}; });
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("edit_provider_dialog.png")));
    dialog->finishWith(false);
    (void)page;
}

// In English the provider page (cards, reports, the unified model list) and both steps of the add
// page read in English, and the page follows a switch to simplified Chinese and back.
TEST_F(ProviderViews, InEnglishThePageAndTheAddPageShowNoChineseTextAndFollowASwitch)
{
    // Sets the table, lets the widgets that exist word themselves again and processes the events
    // this causes. Widgets built afterwards take the language from the table.
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
        QApplication::processEvents();
    };
    // Turned into a std::string so that gtest prints the texts found when a check fails.
    const auto chinese = [](const QWidget* view) { return test::chineseTextsShown(view).join(QStringLiteral(" | ")).toStdString(); };
    // Set before the page is built, so the first check covers the texts given at construction and
    // the later ones those given by a switch.
    use(brivanta::common::LANGUAGE_EN_US);
    struct Restore {
        ~Restore() { setEffectiveTranslationTable(nullptr); }
    } restore;
    // The names are in English on purpose: any Chinese text found then comes from the app and not
    // from the test's data. Translation is among the capabilities so that its section is shown
    // too.
    ProviderDetail main = providerNamed(QStringLiteral("Main account"), {Cap::llm, Cap::vlm, Cap::translation});
    main.presetId = QStringLiteral("openai");
    main.backendType = 20;
    main.validationReport.totalLatencyMs = 420;
    main.validationReport.checks = {{ProviderValidationCheckKind::endpoint, ProviderValidationCheckStatus::passed,
                                        ProviderValidationIssueCode::none, 120}};
    // A failed check with an issue code brings the wording of the issue into the view, which a
    // passed provider would not show.
    ProviderDetail local = providerNamed(QStringLiteral("Local server"), {Cap::llm}, true, ProviderValidationStatus::failed);
    local.backendType = 10;
    local.validationReport.checks = {{ProviderValidationCheckKind::endpoint, ProviderValidationCheckStatus::failed,
        ProviderValidationIssueCode::connectionRefused, 0}};
    ProviderDetail embed = providerNamed(QStringLiteral("Vectors"), {Cap::textEmbedding}, false, ProviderValidationStatus::notValidated);
    embed.backendType = 1;
    gateway->providers = {main, local, embed};
    gateway->defaults.entries = {{Cap::llm, main.providerId}};
    ModelProviderSettingsPage* page = openPage();
    EXPECT_EQ(chinese(page), "") << "the page";
    // English texts are often longer than the Chinese ones, so the page is also checked for texts
    // that do not fit their place.
    EXPECT_EQ(test::cutTextsShown(page).join(QStringLiteral(" | ")).toStdString(), "") << "the page";
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("model_provider_page_en.png")));
    use(brivanta::common::LANGUAGE_ZH_CN);
    // Proves both that the page follows the switch and that the search finds Chinese text at all;
    // without it the empty results could mean nothing.
    EXPECT_NE(chinese(page), "");
    use(brivanta::common::LANGUAGE_EN_US);
    EXPECT_EQ(chinese(page), "") << "the page after a switch back";

    gateway->presets = {preset("openai", 20, ProviderCredentialRequirement::required),
        preset("ollama", 10, ProviderCredentialRequirement::optional)};
    auto* add = place(new AddProviderPage(scope));
    ASSERT_TRUE(QTest::qWaitFor([&] { return add->findChild<QWidget*>(QStringLiteral("provider_preset_openai")) != nullptr; }));
    EXPECT_EQ(chinese(add), "") << "the preset grid";
    // The form is a second step with its own texts, so it is checked apart from the grid, with a
    // model chosen to bring the parts that depend on it.
    add->selectPreset(gateway->presets[0]);
    add->selectModel(QStringLiteral("chat-1"));
    QApplication::processEvents();
    EXPECT_EQ(chinese(add), "") << "the form";
    EXPECT_EQ(test::cutTextsShown(add).join(QStringLiteral(" | ")).toStdString(), "") << "the form";
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("add_provider_form_en.png")));
}

} // namespace
} // namespace tolvane
