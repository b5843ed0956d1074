// The plug-in manager's dialogs, refusals and the model card in English: the details of a catalogue entry,
// the uninstall question and the model list show no Chinese text. Screenshots of each.

#include "tests/features/plugins/state/plugin_state_fixture.h"

#include "features/plugins/presentation/market/market_plugin_details_dialog.h"
#include "features/plugins/presentation/models/model_lifecycle_card.h"
#include "features/plugins/presentation/plugin_operation_launch.h"
#include "features/plugins/presentation/models/model_tab.h"
#include "features/plugins/presentation/plugin_uninstall_dialog.h"
#include "features/plugins/state/plugin_model_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/theme/app_theme.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QLabel>
#include <QPushButton>

namespace tolvane {
namespace {

using test::pumpUntil;
using test::ThemedPlacement;

// Runs each test with the English table in force and scans what a widget tree shows for Chinese
// text. SetUp loads the table before a test builds its widgets, so their first texts are already
// English, and each test then waits for the loaded state before it scans. A scan made too early
// could pass on a dialog that has nothing in it yet.
class PluginDialogsEnglishTest : public PluginStateFixture {
protected:
    void SetUp() override
    {
        // Loading is a coroutine, so the fixture waits for its result here; a test body that
        // started sooner would build its widgets without the English table.
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    }
    // The table is set through a free function and outlives the fixture object, so it is taken out
    // again for whatever test runs next in this process.
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    static std::string chineseShown(const QWidget* root)
    {
        // An empty string means nothing was found. Otherwise the offending texts come joined by
        // bars, so a failed comparison with "" prints them.
        return test::chineseTextsShown(root).join(QStringLiteral(" | ")).toStdString();
    }

    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
};

TEST_F(PluginDialogsEnglishTest, TheDetailsAndTheUninstallQuestionShowNoChineseText)
{
    MarketPluginDetails details;
    details.plugin.info.pluginId = "vlm";
    details.plugin.info.name = "Vision";
    details.plugin.info.version = "2.1.0";
    details.plugin.info.author = "Tolvane";
    details.plugin.info.workerType = common::WORKER_TYPE_VLM;
    details.plugin.info.description = "Local image understanding";
    details.plugin.info.tags = {"vision", "local"};
    // 1536 MiB, which is 1,610,612,736 bytes or 1.5 GiB.
    details.plugin.packageSize = 1536 * 1024 * 1024LL;
    details.plugin.changelog = "Long images are no longer cropped";
    details.readme = "The first use downloads about 1.5 GB of model files.";
    details.dependencies.push_back({common::WORKER_TYPE_IMAGE_OCR, ">=1.2"});
    auto* host = new QWidget;
    ThemedPlacement placed(host, theme);
    placed.view()->window()->resize(900, 760);
    // The loader holds its own copy of the details and hands them back without suspending, so the
    // dialog gets a complete answer with no agent involved.
    ResponsiveDialog* dialog = openMarketPluginDetailsDialog(host, details.plugin,
        [details]() -> QCoro::Task<MarketPluginDetails> { co_return details; }, {});
    MarketPluginDetailsBody* body = nullptr;
    // The readme label stands for the loaded state: it exists once the body has been filled from
    // the loader's answer. The body pointer is looked up afresh on each turn because it may not
    // exist at first.
    ASSERT_TRUE(pumpUntil([&] {
        body = dialog->findChild<MarketPluginDetailsBody*>();
        auto* readme = body ? body->findChild<QLabel*>("plugin_market_details_readme") : nullptr;
        return readme && readme->isVisible();
    }));
    EXPECT_EQ(chineseShown(dialog), "") << "details";
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), "plugin_market_details_en.png"));
    // Closed before the uninstall question opens on the same host, so that the second screenshot
    // does not show both dialogs.
    dialog->reject();

    auto choice = std::make_shared<PluginUninstallOptions>();
    ResponsiveDialog* uninstall = openPluginUninstallDialog(host, "Speech recognition", choice);
    ASSERT_TRUE(pumpUntil([&] { return uninstall->isVisible(); }));
    EXPECT_EQ(chineseShown(uninstall), "") << "uninstall";
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), "plugin_uninstall_dialog_en.png"));
}

// A refusal before any call reaches an English screen in English: through the feedback of a
// launched operation, and as the error of a list that could not load.
TEST_F(PluginDialogsEnglishTest, RefusalsBeforeAnyCallReadInTheLanguageInForce)
{
    operations();
    steered.connected = false;
    // With the connection reported as gone the operation refuses by itself. The launcher takes
    // over the running task, so the refusal can be seen in the feedback state and not in a return
    // value.
    launchPluginOperation(*container, container->read(pluginOperationProvider).startPlugin(QStringLiteral("asr")));
    // A reference to the notifier, not to its state, so each turn of the wait below reads the
    // current feedback.
    const auto& feedback = container->read(appFeedbackProvider);
    ASSERT_TRUE(pumpUntil([&] { return feedback.state().has_value(); }));
    EXPECT_EQ(feedback.state()->message, QStringLiteral("Service not connected"));

    InstalledPluginsNotifier& installed = container->read(installedPluginsProvider);
    tolvane::testing::waitForTask(installed.reload());
    ASSERT_TRUE(installed.state().hasError());
    // The list keeps the error itself; the wording is made here by publicErrorMessage, under the
    // table in force.
    EXPECT_EQ(publicErrorMessage(installed.state().error()), QStringLiteral("Service not connected"));
}

TEST_F(PluginDialogsEnglishTest, TheModelCardShowsNoChineseText)
{
    steered.loggedIn = false;
    namespace pc = brivanta::client::plugins::common;
    pm::ListPluginModelsResponse listed;
    // The id goes into both the definition and the runtime half of the snapshot, so the two halves
    // describe the same model.
    auto add = [&listed](const char* id, const char* name, pc::ModelRuntimeStatus status, bool active) {
        auto* snapshot = listed.add_models();
        snapshot->mutable_definition()->set_model_id(id);
        snapshot->mutable_definition()->set_display_name(name);
        snapshot->mutable_definition()->set_description("Mixed-script text recognition");
        snapshot->mutable_definition()->set_selectable(true);
        snapshot->mutable_runtime()->set_model_id(id);
        snapshot->mutable_runtime()->set_status(status);
        snapshot->mutable_runtime()->set_is_active(active);
    };
    add("ocr-fast", "Fast", pc::MODEL_RUNTIME_STATUS_ACTIVE, true);
    add("ocr-accurate", "Accurate", pc::MODEL_RUNTIME_STATUS_NOT_INSTALLED, false);
    // Set as the fallback, not pushed once, so that a repeated listing by the card gets the same
    // two models.
    agent.services.pluginPreparation.ListPluginModelsReplies.setFallback(
        UnaryReply<pm::ListPluginModelsResponse>::success(listed));
    const GrpcPluginModelManagementApi::SignedInQuery signedOut = [] { return std::optional<bool>(false); };
    // The child scope replaces just the model client, with one that talks to the fake agent and
    // reports nobody signed in; other providers still come from the fixture's container.
    ProviderContainer scope(*container, {pluginModelManagementClientProvider.overrideWithValue(
                                            std::make_shared<const GrpcPluginModelManagementApi>(agent.channels, signedOut))});
    InstalledPlugin ocr;
    ocr.info.pluginId = "ocr-local";
    ocr.info.workerType = common::WORKER_TYPE_IMAGE_OCR;
    auto* tab = new ModelTab(scope, ocr);
    ThemedPlacement placed(tab, theme);
    placed.view()->window()->resize(760, 560);
    // Waits for both models, for loading to end and for a visible install button, which belongs to
    // the model that is not installed. By then the card has its rows and buttons, and the scan has
    // texts to look at.
    ASSERT_TRUE(pumpUntil([&] {
        auto* install = tab->findChild<QPushButton*>("model_install_ocr-accurate");
        return tab->card()->controller()->models().size() == 2 && !tab->card()->controller()->isLoading() && install
            && install->isVisible();
    }));
    EXPECT_EQ(chineseShown(tab), "");
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), "plugin_model_card_en.png"));
}

} // namespace
} // namespace tolvane
