// The provider forms set what changes in place: the edit dialog's report after each save, its
// catalogue line and model details as the fields are edited, the model field's suggestions as they
// are filtered, walked and picked, each control changed as a user changes it, and a switch of
// language and of theme destroy no widget of theirs.

#include "features/settings/model_providers/state/provider_settings_providers.h"
#include "features/settings/model_providers/view/add_provider_page.h"
#include "features/settings/model_providers/view/edit_provider_dialog.h"
#include "features/settings/model_providers/view/provider_model_field.h"
#include "features/settings/model_providers/view/provider_validation_report_card.h"

#include "tests/features/settings/model_providers/scripted_provider_gateway.h"
#include "tests/wiring/routed_pages/screen_in_place_walk.h"

#include "features/model_providers/data/provider_list_providers.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using Cap = ProviderCapability;
using Check = ProviderValidationCheck;
using CheckKind = ProviderValidationCheckKind;
using CheckStatus = ProviderValidationCheckStatus;
using Issue = ProviderValidationIssueCode;

// Drains queued events in four fixed rounds, because handling one event can post another, such as
// a deletion that posts a layout request. Widgets released through deleteLater need the explicit
// DeferredDelete pass, since processEvents alone may leave them alive; without it a widget on its
// way out would still be found and its QPointer would not yet be null. It waits for no timer or
// coroutine, so steps with asynchronous work wait for that first.
void settle()
{
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Blocks until the language's table is loaded and installs it before retranslating, so that the
// widgets find the new texts. The walk covers the whole application's widgets, so a dialog in its
// own window is reached as well.
void use(brivanta::common::Language language)
{
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(language)));
    retranslateWidgets(QApplication::allWidgets());
}

// Builds a report from the values a test varies. The parallel tool call flag follows the tool
// source: liveValidation gives true, the default unspecified gives false.
ProviderValidationReport report(ProviderValidationStatus status, QList<Check> checks, int latency,
    ModelToolCapabilitySource tools = ModelToolCapabilitySource::unspecified, bool cost = false)
{
    ProviderValidationReport made;
    made.status = status;
    made.checks = std::move(checks);
    made.totalLatencyMs = latency;
    // A fixed time keeps two reports made from equal arguments equal, so a repeated save or submit
    // brings no change of its own.
    made.checkedAt = QDateTime(QDate(2025, 3, 5), QTime(9, 7, 3));
    made.toolCapabilitySource = tools;
    made.supportsParallelToolCalls = tools != ModelToolCapabilitySource::unspecified;
    made.mayIncurCost = cost;
    return made;
}

// Collects the texts of labels on screen, at any depth below the root. isVisible is false when an
// ancestor is hidden, so a label kept alive inside a hidden card or form step adds nothing, and a
// test can tell a hidden text from a shown one.
QStringList labelsShown(const QWidget* root)
{
    QStringList texts;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (label->isVisible())
            texts << label->text();
    }
    return texts;
}

// Gives each test its own scripted gateway and a container that hands it out, so the forms talk to
// the script through their usual provider.
class ProviderFormsInPlace : public ::testing::Test {
protected:
    ProviderFormsInPlace()
        : gateway(std::make_shared<test::ScriptedProviderGateway>()), scope({providerGatewayProvider.overrideWithValue(gateway)})
    {
    }
    // The translation table is set for the whole process, not for the fixture, so a test that
    // switched language has to take its table back for the tests that follow.
    ~ProviderFormsInPlace() override { setEffectiveTranslationTable(nullptr); }

    // The gateway has to be declared before the container: members are initialised in this order,
    // and the container's override is built from the gateway.
    std::shared_ptr<test::ScriptedProviderGateway> gateway;
    ProviderContainer scope;
};

// Each save that fails validation shows its report in the one report card, whose check rows stay
// the widgets of their places; editing the fields, picking in the model list, each control
// changed, and a switch of language and theme there and back destroy no widget of the dialog.
TEST_F(ProviderFormsInPlace, TheEditDialogSetsItsReportCatalogueAndFieldsInPlace)
{
    ProviderDetail provider = test::providerNamed(QStringLiteral("p"), {Cap::llm});
    provider.presetId = QStringLiteral("openai");
    provider.backendType = 20;
    provider.hasApiKey = true;
    provider.apiEndpoint = QStringLiteral("https://api.example.com/v1");
    test::ThemedPlacement placed(new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    scope.attachTo(placed.view());
    placed.window()->resize(900, 1400);

    // The save callback holds this by reference and copies it when it returns, so changing its
    // report between clicks changes what the next save answers. validationPassed stays false
    // throughout, as the test needs a dialog that stays open after a save.
    ProviderMutationResult answer;
    answer.validationPassed = false;
    int saves = 0;
    // A QPointer turns null once the dialog is deleted, which lets the later assertions notice a
    // dialog that closed instead of using a dangling pointer.
    QPointer<ResponsiveDialog> dialog = openEditProviderDialog(placed.view(), scope, provider,
        [&](ProviderUpdate) -> QCoro::Task<ProviderMutationResult> {
            ++saves;
            co_return answer;
        });
    ASSERT_TRUE(dialog);
    auto* save = dialog->findChild<QPushButton*>(QStringLiteral("provider_save"));
    // Returns an action and saves nothing itself; the caller or a step runs it later. The report
    // is therefore captured by value, because a reference to the parameter would dangle by then,
    // while the answer, the counter and the button live as long as the test.
    const auto saveWith = [&](ProviderValidationReport next) {
        return [&, next] {
            answer.validationReport = next;
            // The count is read before the click so that a callback that runs at once is noticed
            // too. The wait ends when the callback has been entered, not when the report is on
            // screen, which is why settle follows. A failed assertion here leaves this lambda, not
            // the test.
            const int before = saves;
            save->click();
            ASSERT_TRUE(QTest::qWaitFor([&] { return saves > before; }));
        };
    };
    // Looks the card up anew at each call, under a name ending in the provider id "p". A missing
    // card and a hidden one both give null, so the check before the first save holds whether the
    // dialog builds the card early or late.
    const auto reportCard = [&dialog] {
        auto* card = dialog->findChild<ProviderValidationReportCard*>(QStringLiteral("provider_validation_report_edit_p"));
        return card != nullptr && card->isVisible() ? card : nullptr;
    };
    EXPECT_EQ(reportCard(), nullptr) << "no report before a save";

    // The first answer builds the card's rows.
    saveWith(report(ProviderValidationStatus::failed,
        {{CheckKind::endpoint, CheckStatus::passed, Issue::none, 12}, {CheckKind::credential, CheckStatus::failed, Issue::timeout, 0}}, 40))();
    settle();
    // Card and first row are held by QPointer from here on: if a later report rebuilt them, these
    // would turn null or differ from what a fresh lookup finds.
    const QPointer<ProviderValidationReportCard> card = reportCard();
    ASSERT_TRUE(card);
    // Row names end in the place of the check, not its kind, so _0 is the endpoint check here
    // because it comes first in the report.
    const QPointer<QWidget> firstRow = card->findChild<QWidget*>(QStringLiteral("provider_validation_check_edit_p_0"));
    ASSERT_TRUE(firstRow);
    EXPECT_TRUE(labelsShown(card).contains(tolvane::tr(QStringLiteral("settings.provider.validation.issue.timeout"))));

    // Differs from the first report in each part the card shows: the endpoint goes from passed in
    // 12 ms to failed, the credential from a timeout to passed in 7 ms, and a third check is
    // added. Two rows must thus be set anew and one must be built beside them.
    const ProviderValidationReport later = report(ProviderValidationStatus::stale,
        {{CheckKind::endpoint, CheckStatus::failed, Issue::networkUnreachable, 0}, {CheckKind::credential, CheckStatus::passed, Issue::none, 7},
            {CheckKind::model, CheckStatus::skipped, Issue::none, 0}},
        0, ModelToolCapabilitySource::liveValidation, true);
    // Sends key events instead of calling setText, so the line edit reports an edit by the user,
    // which setText does not do. The two pointers can be kept for later since the callers pass
    // string literals.
    const auto typeIn = [&](const char* field, const char* text) {
        return [&dialog, field, text] {
            auto* line = dialog->findChild<QLineEdit*>(QStringLiteral("provider_field_") + QLatin1String(field));
            ASSERT_NE(line, nullptr) << field;
            line->setFocus();
            QTest::keyClicks(line, QString::fromLatin1(text));
        };
    };
    // Each act is watched for destroyed widgets and its check runs afterwards. The order matters,
    // as a step goes on from the state the one before left: "the same report" repeats the report
    // already shown, and its whole claim is that nothing is destroyed.
    const struct {
        const char* what;
        std::function<void()> act;
        std::function<void()> check;
    } steps[] = {
        {"another report", saveWith(later),
            [&] {
                // Tests the pointer taken after the first save, so a card replaced by an equal one
                // fails here, before its labels are read.
                ASSERT_TRUE(card) << "the report card was made again";
                const QStringList texts = labelsShown(card);
                EXPECT_TRUE(texts.contains(tolvane::tr(QStringLiteral("settings.provider.validation.status.stale"))));
                EXPECT_TRUE(texts.contains(tolvane::tr(QStringLiteral("settings.provider.validation.issue.network_unreachable"))));
                EXPECT_TRUE(texts.contains(tolvane::tr(QStringLiteral("settings.provider.validation.may_incur_cost"))));
                EXPECT_TRUE(texts.contains(QStringLiteral("7 ms")));
                // The 12 ms belonged to the endpoint check of the first report, so finding it now
                // would mean the row kept a stale latency.
                EXPECT_FALSE(texts.contains(QStringLiteral("12 ms")));
                // Place 0 must still be the very same widget, although its check went from passed
                // to failed.
                EXPECT_EQ(card->findChild<QWidget*>(QStringLiteral("provider_validation_check_edit_p_0")), firstRow.data());
                EXPECT_TRUE(card->findChild<QWidget*>(QStringLiteral("provider_validation_check_edit_p_2")));
            }},
        {"the same report", saveWith(later), [] {}},
        {"the model typed", typeIn("edit_model", "-x"),
            [&] {
                // The added "-x" makes a model id the catalogue does not hold, so two places have
                // to say so: the catalogue line and the no-match line of the model field.
                EXPECT_TRUE(labelsShown(dialog).contains(tolvane::tr(QStringLiteral("settings.provider.discovery.not_listed"))));
                EXPECT_TRUE(dialog->findChild<QWidget*>(QStringLiteral("provider_field_edit_p_no_match"))->isVisible());
            }},
        {"the endpoint typed", typeIn("edit_endpoint", "2"),
            [&] { EXPECT_TRUE(labelsShown(dialog).contains(tolvane::tr(QStringLiteral("settings.provider.discovery.draft")))); }},
        {"the key typed", typeIn("edit_api_key", "k"), [] {}},
    };
    // Findings are gathered over the whole walk and checked once at the end, so a single run names
    // each step that destroyed something.
    QStringList destroying;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        destroying << test::churnOf(dialog, QString::fromLatin1(step.what), step.act, settle);
        // Has to come before the check, since the checks use the dialog without asking whether it
        // still exists.
        ASSERT_TRUE(dialog);
        step.check();
    }
    // Saving and cancelling end the dialog's walk; each other control is changed once.
    destroying << test::changesThatDestroy(dialog, settle, [](const QWidget* control) {
        // Returning true leaves a control out of the walk. The two buttons are told by object
        // name, so renaming one means changing it here as well.
        return control->objectName() == QLatin1String("provider_save") || control->objectName() == QLatin1String("provider_cancel");
    });
    ASSERT_TRUE(dialog);
    // English comes first and Chinese second, so the widgets are retranslated in both directions
    // and the theme steps start from Chinese again.
    destroying << test::churnOf(dialog, QStringLiteral("English"), [] { use(brivanta::common::LANGUAGE_EN_US); }, settle);
    // Joining the texts makes a failure print the ones left untranslated, where a bare count would
    // not say which they are.
    EXPECT_EQ(test::chineseTextsShown(dialog).join(QLatin1Char('|')), QString());
    destroying << test::churnOf(dialog, QStringLiteral("Chinese"), [] { use(brivanta::common::LANGUAGE_ZH_CN); }, settle);
    // Family and seed colour stay the same, so the brightness is the one thing that changes.
    destroying << test::churnOf(dialog, QStringLiteral("dark"),
        [&] { placed.setTheme(AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)); }, settle);
    destroying << test::churnOf(dialog, QStringLiteral("light"),
        [&] { placed.setTheme(AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)); }, settle);
    EXPECT_TRUE(destroying.isEmpty()) << destroying.join(QLatin1Char('\n')).toStdString();
    dialog->reject();
}

ProviderPreset preset(const char* id, int backend, ProviderCredentialRequirement credentials, QList<Cap> capabilities)
{
    ProviderPreset made;
    made.presetId = QString::fromLatin1(id);
    made.displayName = QStringLiteral("Vendor ") + made.presetId;
    made.description = QStringLiteral("About ") + made.presetId;
    made.backendType = backend;
    made.defaultApiEndpoint = QStringLiteral("https://api.%1.test/v1").arg(made.presetId);
    made.credentialRequirement = credentials;
    made.supportedCapabilities = std::move(capabilities);
    made.recommendedModelOptions = {{QStringLiteral("chat-1"), {Cap::llm}}};
    return made;
}

// Both steps of the add page are built once: choosing vendors one after another (each asking for
// other fields and offering other capabilities), going back, picking a model, a submit whose
// report fails and another, the presets read again or failing and retried, each control changed,
// and a switch of language and theme there and back destroy no widget of the page. The form is
// set to each vendor: its name and endpoint, the fields it asks for, its capabilities.
TEST_F(ProviderFormsInPlace, TheAddPageSetsBothStepsInPlace)
{
    // The vendors differ where the form has to change: the second swaps vlm for text embedding and
    // makes the credential optional, the third offers translation alone. The steps choose them by
    // index, so their order here counts. The script is filled before the page is made, so that its
    // first read finds them.
    gateway->presets = {preset("openai", 20, ProviderCredentialRequirement::required, {Cap::llm, Cap::vlm}),
        preset("ollama", 4, ProviderCredentialRequirement::optional, {Cap::llm, Cap::textEmbedding}),
        preset("microsoft_translator", 30, ProviderCredentialRequirement::required, {Cap::translation})};
    gateway->keyGroups = {{QStringLiteral("g1"), QStringLiteral("Group one")}};
    gateway->mutation.validationPassed = false;
    test::ThemedPlacement placed(new AddProviderPage(scope), AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    scope.attachTo(placed.view());
    placed.window()->resize(900, 1600);
    auto* page = static_cast<AddProviderPage*>(placed.view());
    // A widget that does not exist and one that is hidden both count as not shown, so the checks
    // do not depend on whether the form hides an unused field or leaves it out.
    const auto shown = [page](const QString& key) {
        auto* found = page->findChild<QWidget*>(key);
        return found != nullptr && found->isVisible();
    };
    // The presets arrive asynchronously; the steps can start once the first vendor's entry is on
    // screen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(QStringLiteral("provider_preset_openai")); }));
    // The index is captured by value because the action outlives this call; the preset itself is
    // looked up when the step runs.
    const auto choose = [&](int index) { return [&, index] { page->selectPreset(gateway->presets[index]); }; };
    // Emits the page's own signal directly, so the step does not depend on which control raises
    // it.
    const auto back = [page] { emit page->backRequested(); };
    // Waits for the whole submit coroutine, so its report has been handed over when the action
    // returns. The two submits differ in their status alone; the check, its 3 ms and the total of
    // 9 ms stay equal.
    const auto submitWith = [&](ProviderValidationStatus status) {
        return [&, status] {
            gateway->mutation.validationReport = report(status, {{CheckKind::endpoint, CheckStatus::failed, Issue::timeout, 3}}, 9);
            testing::waitForTask(page->submit());
        };
    };
    // The failure flag is set before the invalidation, so that the read it causes already meets
    // it. Waiting for the end of loading fits both uses, since a failed read and a good one both
    // end it.
    const auto readPresets = [&](bool fail) {
        return [&, fail] {
            gateway->failPresets = fail;
            scope.invalidate(presetListProvider);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !scope.read(presetListProvider).state().isLoading(); }));
        };
    };
    const auto field = [page](const char* key) {
        return page->findChild<QLineEdit*>(QStringLiteral("provider_field_") + QLatin1String(key));
    };
    // The list is run twice in full, so each step must be repeatable. The second round does not
    // start like the first: its opening step chooses openai while the form still shows openai from
    // the last step.
    const struct {
        const char* what;
        std::function<void()> act;
        std::function<void()> check;
    } steps[] = {
        {"openai chosen", choose(0),
            [&] {
                EXPECT_EQ(field("name")->text(), QStringLiteral("Vendor openai"));
                EXPECT_TRUE(shown(QStringLiteral("provider_field_api_key")));
                EXPECT_FALSE(shown(QStringLiteral("provider_field_service_region")));
                EXPECT_TRUE(shown(QStringLiteral("provider_capability_vlm")));
                // The group comes from the one key group the gateway was given above.
                EXPECT_TRUE(shown(QStringLiteral("provider_key_group")));
            }},
        {"a model picked and a key typed", [&] {
                // chat-1 is listed by the preset as an llm model, and after it is picked the llm
                // capability has to be checked.
                page->selectModel(QStringLiteral("chat-1"));
                field("api_key")->setText(QStringLiteral("sk-typed"));
            },
            [&] { EXPECT_TRUE(page->findChild<QPushButton*>(QStringLiteral("provider_capability_llm"))->isChecked()); }},
        {"a report that failed", submitWith(ProviderValidationStatus::failed),
            [&] { EXPECT_TRUE(shown(QStringLiteral("provider_validation_report_add_provider"))); }},
        {"another report", submitWith(ProviderValidationStatus::stale),
            [&] {
                EXPECT_TRUE(labelsShown(page).contains(tolvane::tr(QStringLiteral("settings.provider.validation.status.stale"))));
            }},
        {"back", back, [&] { EXPECT_TRUE(shown(QStringLiteral("provider_preset_ollama"))); }},
        {"ollama chosen", choose(1),
            [&] {
                // The form is the one openai used, so this shows that the endpoint was set to the
                // new vendor and not left over.
                EXPECT_EQ(field("endpoint")->text(), QStringLiteral("https://api.ollama.test/v1"));
                EXPECT_FALSE(shown(QStringLiteral("provider_validation_report_add_provider"))) << "another vendor, no report yet";
                EXPECT_FALSE(shown(QStringLiteral("provider_capability_vlm")));
                EXPECT_TRUE(shown(QStringLiteral("provider_capability_textembedding")));
            }},
        {"back again", back, [] {}},
        {"the translator chosen", choose(2),
            [&] {
                // The same region field was expected to be hidden for openai, so the form has to
                // follow the vendor in both directions.
                EXPECT_TRUE(shown(QStringLiteral("provider_field_service_region")));
                EXPECT_FALSE(shown(QStringLiteral("provider_capability_llm")));
            }},
        {"back once more", back, [] {}},
        {"the presets failing", readPresets(true), [&] { EXPECT_TRUE(shown(QStringLiteral("add_provider_presets_retry"))); }},
        {"the presets read again", readPresets(false), [&] { EXPECT_TRUE(shown(QStringLiteral("provider_preset_openai"))); }},
        {"openai chosen again", choose(0), [] {}},
    };
    // The first round builds what each step shows the first time; from the second on, nothing is built or let go.
    for (const auto& step : steps) {
        // No checks run in this round; it brings the page to the state in which the watched round
        // starts.
        step.act();
        settle();
    }
    QStringList destroying;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        destroying << test::churnOf(page, QString::fromLatin1(step.what), step.act, settle);
        step.check();
    }
    // No filter is passed here, so unlike in the edit dialog no control is left out by name.
    destroying << test::changesThatDestroy(page, settle);
    destroying << test::churnOf(page, QStringLiteral("English"), [] { use(brivanta::common::LANGUAGE_EN_US); }, settle);
    EXPECT_EQ(test::chineseTextsShown(page).join(QLatin1Char('|')), QString());
    destroying << test::churnOf(page, QStringLiteral("Chinese"), [] { use(brivanta::common::LANGUAGE_ZH_CN); }, settle);
    destroying << test::churnOf(page, QStringLiteral("dark"),
        [&] { placed.setTheme(AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)); }, settle);
    destroying << test::churnOf(page, QStringLiteral("light"),
        [&] { placed.setTheme(AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)); }, settle);
    EXPECT_TRUE(destroying.isEmpty()) << destroying.join(QLatin1Char('\n')).toStdString();
}

// The model field keeps a suggestion row an id: opening, walking, typing that keeps a match and
// picking leave each row of an id still matched the same widget, set to its highlight and check;
// only an id the query or new options leave out takes its row away.
TEST_F(ProviderFormsInPlace, TheModelFieldKeepsTheRowOfEachIdStillMatched)
{
    auto* host = new QWidget;
    auto* column = new QVBoxLayout(host);
    auto* field = new ProviderModelField(QStringLiteral("provider_field_model"));
    // The ids are picked for the queries below: "a" is found in a-model and ab-mini but not in
    // b-model or its name Bee, and "ab" in ab-mini alone.
    const QList<ProviderModelOption> options{{QStringLiteral("a-model"), {}}, {QStringLiteral("b-model"), QStringLiteral("Bee")},
        {QStringLiteral("ab-mini"), {}}};
    field->setInputs(QStringLiteral("create_x"), std::nullopt, options);
    column->addWidget(field);
    test::ThemedPlacement placed(host, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    // Keyboard focus needs an active window, so the window is activated before the line edit asks
    // for focus.
    QApplication::setActiveWindow(host->window());
    field->lineEdit()->setFocus();
    const auto row = [field](const char* id) -> TintedBox* {
        auto* found = field->findChild<TintedBox*>(QStringLiteral("provider_model_create_x_") + QLatin1String(id));
        return found != nullptr && found->isVisible() ? found : nullptr;
    };
    field->setOpen(true);
    settle();
    // Rows a-model and ab-mini are remembered because the later checks compare them by identity;
    // b-model just has to be there.
    const QPointer<TintedBox> a = row("a-model");
    const QPointer<TintedBox> mini = row("ab-mini");
    ASSERT_TRUE(a && mini && row("b-model"));

    const auto key = [field](Qt::Key pressed) { return [field, pressed] { QTest::keyClick(field->lineEdit(), pressed); }; };
    // The highlight starts at none, so the keys lead to a-model, b-model and back to a-model,
    // which Return then picks. Reopening must find the same row, although the list was closed in
    // between, and equal inputs given again must leave the rows alone.
    const struct {
        const char* what;
        std::function<void()> act;
        std::function<void()> check;
    } steps[] = {
        {"down", key(Qt::Key_Down), [&] { EXPECT_EQ(field->highlightedId(), QStringLiteral("a-model")); }},
        {"down again", key(Qt::Key_Down), [&] { EXPECT_EQ(field->highlightedId(), QStringLiteral("b-model")); }},
        {"up", key(Qt::Key_Up), [&] { EXPECT_EQ(field->highlightedId(), QStringLiteral("a-model")); }},
        {"picked", key(Qt::Key_Return), [&] {
                EXPECT_FALSE(field->isOpen());
                EXPECT_EQ(field->text(), QStringLiteral("a-model"));
            }},
        {"opened again", [field] { field->setOpen(true); },
            [&] { EXPECT_EQ(row("a-model"), a.data()); }},
        {"closed", key(Qt::Key_Escape), [&] { EXPECT_FALSE(field->isOpen()); }},
        {"the same options again", [&] { field->setInputs(QStringLiteral("create_x"), std::nullopt, options); }, [] {}},
    };
    QStringList destroying;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        destroying << test::churnOf(host, QString::fromLatin1(step.what), step.act, settle);
        step.check();
    }
    EXPECT_TRUE(destroying.isEmpty()) << destroying.join(QLatin1Char('\n')).toStdString();

    // A query that keeps two ids keeps their rows; the id it leaves out goes.
    field->lineEdit()->clear();
    // The pick left "a-model" in the line, so it is cleared first; otherwise the query would
    // become "a-modela" and match nothing.
    QTest::keyClicks(field->lineEdit(), QStringLiteral("a"));
    settle();
    EXPECT_EQ(row("a-model"), a.data());
    EXPECT_EQ(row("ab-mini"), mini.data());
    EXPECT_EQ(row("b-model"), nullptr);
    QTest::keyClicks(field->lineEdit(), QStringLiteral("b"));
    settle();
    // The pointer must be null, not just the lookup: the row of an id that drops out is deleted,
    // not hidden. The settle above is what lets a deferred deletion take place.
    EXPECT_TRUE(a.isNull()) << "a-model does not match \"ab\"";
    EXPECT_EQ(row("ab-mini"), mini.data());
    // Each row is placed in the order of the matches, between the no-match line and the button.
    QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
    settle();
    // Backspace turns "ab" into "a" and a-model matches again. Its old row is gone, so the new one
    // has to be looked up.
    const QPointer<TintedBox> a2 = row("a-model");
    ASSERT_TRUE(a2);
    // The new row is younger than the one for ab-mini, so simply appending it would put it below;
    // it has to be inserted at its place among the matches.
    EXPECT_LT(a2->y(), mini->y());
    EXPECT_LT(mini->y(), field->findChild<QPushButton*>(QStringLiteral("provider_field_create_x_manual"))->y());
}

} // namespace
} // namespace tolvane
