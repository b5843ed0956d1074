// The rerank Config tab against a scripted runtime status: one tile per reported model in order,
// with its size chip, "current" chip and precision, quantization and device tags; the hints for
// a missing status and an empty model list; the loading rows and the refresh that asks again.

#include "tests/features/plugin_settings/image/image_plugin_fixture.h"

#include "features/plugin_settings/plugin_settings_pages.h"
#include "features/plugin_settings/rerank/rerank_config_tab.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/feedback/shimmer.h"
#include "testing/themed_placement/themed_placement.h"

#include <QLabel>
#include <QToolButton>

namespace tolvane {
namespace {

namespace common = brivanta::client::common;
namespace pc = brivanta::client::plugins::common;
using test::UnaryReply;

// Builds plug-in status replies by hand and checks the tiles, hints and loading rows that the
// rerank Config tab makes of them. One helper fills a single model, the next wraps a list of
// models into the status of a running worker, and a third reads label texts back from the widgets
// by object name. Where the scripted worker has to answer, a test calls signIn() before it builds
// the tab, because that call replaces the container the tab is built on. The fixture loads the
// Chinese table for the length of each test, so expected texts can be looked up by key or written
// out.
pc::ModelSnapshot snapshot(const char* name, const char* size, bool active, pc::ModelPrecision precision,
    pc::ModelQuantization quantization, std::vector<pc::ModelDevice> devices, const char* description = "")
{
    pc::ModelSnapshot model;
    model.mutable_definition()->set_display_name(name);
    model.mutable_definition()->set_parameter_size_label(size);
    model.mutable_definition()->set_description(description);
    model.mutable_definition()->set_precision(precision);
    model.mutable_definition()->set_quantization(quantization);
    for (pc::ModelDevice device : devices) {
        model.mutable_definition()->add_supported_devices(device);
    }
    model.mutable_runtime()->set_is_active(active);
    return model;
}

// An empty list is valid input and gives a running worker that reports no models, which the tab
// must tell apart from having no status. The models are taken by value so they can be moved into
// the reply.
pm::GetPluginStatusResponse statusWith(std::vector<pc::ModelSnapshot> models)
{
    pm::GetPluginStatusResponse reply;
    reply.mutable_status()->set_run_status(pm::WORKER_STATUS_RUNNING);
    for (auto& model : models) {
        *reply.mutable_status()->add_models() = std::move(model);
    }
    return reply;
}

// Searches all levels below the root and counts hidden labels too. No match gives an empty list,
// which lets a test check that a chip does not exist at all.
QStringList labelTexts(const QWidget* root, const QString& name)
{
    QStringList texts;
    for (const QLabel* label : root->findChildren<QLabel*>(name)) {
        texts << label->text();
    }
    return texts;
}

class RerankConfigTabTest : public test::ImagePluginFixture {
protected:
    RerankConfigTabTest()
    {
        // Blocks until the table is loaded, so it is in effect before a test body builds a tab or
        // looks up an expected text.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    }

    // Taken out again so that the Chinese table does not reach the tests that run after this one.
    ~RerankConfigTabTest() override { setEffectiveTranslationTable(nullptr); }

    // A signed-in, connected session, so the runtime status is asked of the node agent.
    void signIn()
    {
        // Replaces the fixture's container, so it must come before a tab is built on it. The
        // channel manager and the manager service are handed over as plain pointers and have to
        // outlive the container. The session's first two answers are both true, which opens the
        // way to the scripted worker.
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            pluginChannelManagerProvider.overrideWithValue(&withOcr),
            capabilityRoutingScopeProvider.overrideWith([this](Ref&) { return routing; }),
            managerGrpcServiceProvider.overrideWithValue(&agent.plugins),
            pluginSessionProvider.overrideWithValue(PluginSession{[] { return true; }, [] { return true; },
                [] { return QStringLiteral("user-1"); }, [] { return std::int64_t(0); }})});
    }

    // Gives the tiles in the order they are found below the tab. The list is empty until a status
    // with models has been shown, so its size serves as the sign to wait for.
    QList<QWidget*> tiles(const QWidget* tab) const { return tab->findChildren<QWidget*>(QStringLiteral("rerank_model_tile")); }

    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
};

TEST_F(RerankConfigTabTest, ShowsEachReportedModelWithItsChipsAndTags)
{
    signIn();
    // The two models are opposites: the first has every field filled, the second has no size, no
    // description, no devices and unspecified enum values.
    agent.services.pluginStatus.GetPluginStatusReplies.setFallback(UnaryReply<pm::GetPluginStatusResponse>::success(statusWith({
        snapshot("Rerank Base", "0.6B", true, pc::MODEL_PRECISION_FP16, pc::MODEL_QUANTIZATION_NONE,
            {pc::MODEL_DEVICE_CPU, pc::MODEL_DEVICE_CUDA}, "Multilingual reranker"),
        snapshot("Rerank Lite", "", false, pc::MODEL_PRECISION_UNSPECIFIED, pc::MODEL_QUANTIZATION_UNSPECIFIED, {}),
    })));
    InstalledPlugin plugin;
    plugin.info.pluginId = QStringLiteral("rerank");
    plugin.info.workerType = common::WORKER_TYPE_RERANK;
    // Goes through the page builder and not the constructor, so the choice of this tab for the
    // rerank worker type is tested too. Any other view would make the cast give null.
    auto* tab = qobject_cast<RerankConfigTab*>(buildPluginTabView(*container, plugin, PluginTabRole::config));
    ASSERT_TRUE(tab) << "the rerank plug-in's Config tab is its own view, not the placeholder";
    test::ThemedPlacement placed(tab, theme);
    placed.view()->window()->resize(720, 900);
    ASSERT_TRUE(test::pumpUntil([&] { return tiles(tab).size() == 2; }));
    EXPECT_EQ(agent.services.pluginStatus.GetPluginStatusRequests.last()->worker_type(), common::WORKER_TYPE_RERANK);

    EXPECT_EQ(labelTexts(tab, QStringLiteral("rerank_info_title")),
        QStringList({tolvane::tr(QStringLiteral("plugin_manager.rerank.instruction_aware")),
            tolvane::tr(QStringLiteral("plugin_manager.rerank.multilingual_support")),
            tolvane::tr(QStringLiteral("plugin_manager.rerank.inference_backend"))}));
    // The comparison above looks up both sides by key, so it would also pass if both were the bare
    // key. The written-out text shows that a real translation is in place.
    EXPECT_EQ(labelTexts(tab, QStringLiteral("rerank_info_title")).first(), QStringLiteral("指令感知"))
        << "the words come from the translation table";

    // The texts are lists so that {} can mean that there is no such label, which is stricter than
    // a label with empty text.
    struct Expected {
        QString name;
        QStringList size;
        QStringList current;
        QStringList description;
        QStringList tags;
    };
    // In the order of the reply. The tags are precision, quantization and then one for each
    // device, so the first model has four and the second two: unspecified values still get their
    // tags, while an empty device list adds none.
    const std::vector<Expected> expected{
        {"Rerank Base", {"0.6B"}, {QStringLiteral("当前")}, {"Multilingual reranker"},
            {"MODEL_PRECISION_FP16", "MODEL_QUANTIZATION_NONE", "MODEL_DEVICE_CPU", "MODEL_DEVICE_CUDA"}},
        {"Rerank Lite", {}, {}, {}, {"MODEL_PRECISION_UNSPECIFIED", "MODEL_QUANTIZATION_UNSPECIFIED"}},
    };
    // The wait above has made sure that there are exactly two tiles, so both indexes are in range.
    const QList<QWidget*> shown = tiles(tab);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QWidget* tile = shown[int(i)];
        SCOPED_TRACE(expected[i].name.toStdString());
        const auto* name = tile->findChild<ElidedLabel*>(QStringLiteral("rerank_model_name"));
        ASSERT_TRUE(name);
        EXPECT_EQ(name->text(), expected[i].name);
        EXPECT_EQ(labelTexts(tile, QStringLiteral("rerank_model_size_text")), expected[i].size);
        EXPECT_EQ(labelTexts(tile, QStringLiteral("rerank_model_current_text")), expected[i].current);
        EXPECT_EQ(labelTexts(tile, QStringLiteral("rerank_model_description")), expected[i].description);
        EXPECT_EQ(labelTexts(tile, QStringLiteral("rerank_model_tag_text")), expected[i].tags);
    }
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), "plugin_rerank_config_zh.png"));
}

TEST_F(RerankConfigTabTest, HintsForAMissingStatusAndAnEmptyModelList)
{
    // An empty reply leaves the script untouched, which suits the case where nobody is signed in.
    struct Case {
        const char* what;
        bool signedIn;
        std::optional<UnaryReply<pm::GetPluginStatusResponse>> reply;
        const char* hintKey;
    };
    // The order matters: signIn() is not undone between the cases, so the one without a connection
    // has to come first, while the fixture's own container is still in use.
    const std::vector<Case> cases{
        {"not connected", false, std::nullopt, "plugin_manager.rerank.plugin_not_running"},
        {"status call fails", true, UnaryReply<pm::GetPluginStatusResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")),
            "plugin_manager.rerank.plugin_not_running"},
        {"no models", true, UnaryReply<pm::GetPluginStatusResponse>::success(statusWith({})),
            "plugin_manager.rerank.no_reported_models"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.signedIn) {
            signIn();
        }
        if (c.reply) {
            // Each case sets its own fallback, which takes the place of the one from the case
            // before.
            agent.services.pluginStatus.GetPluginStatusReplies.setFallback(*c.reply);
        }
        auto* tab = new RerankConfigTab(*container);
        test::ThemedPlacement placed(tab, theme);
        const QString hint = tolvane::tr(QString::fromLatin1(c.hintKey));
        // If the key had no text, the hint could equal the key and the check below would compare
        // two keys. This makes sure that a real text is expected.
        EXPECT_NE(hint, QString::fromLatin1(c.hintKey));
        // The whole list is compared, so there must be exactly one hint. A failure does not end
        // the loop, and the remaining cases still run.
        EXPECT_TRUE(test::pumpUntil([&] { return labelTexts(tab, QStringLiteral("rerank_models_hint")) == QStringList{hint}; }));
        EXPECT_TRUE(tiles(tab).isEmpty());
    }
}

TEST_F(RerankConfigTabTest, ShimmersWhileLoadingAndRefreshAsksAgain)
{
    signIn();
    // Holds back the first reply until it is opened, so the loading state can be inspected for as
    // long as needed and without a race.
    auto gate = std::make_shared<test::ReplyGate>();
    agent.services.pluginStatus.GetPluginStatusReplies.push(UnaryReply<pm::GetPluginStatusResponse>::success(
        statusWith({snapshot("First", "", false, pc::MODEL_PRECISION_BF16, pc::MODEL_QUANTIZATION_GGUF, {})}), gate));
    // For the refresh, and not gated: the same first model and one more, so the new answer can be
    // told from the old by the number of tiles.
    agent.services.pluginStatus.GetPluginStatusReplies.push(UnaryReply<pm::GetPluginStatusResponse>::success(statusWith({
        snapshot("First", "", false, pc::MODEL_PRECISION_BF16, pc::MODEL_QUANTIZATION_GGUF, {}),
        snapshot("Second", "4B", true, pc::MODEL_PRECISION_INT8, pc::MODEL_QUANTIZATION_AWQ, {pc::MODEL_DEVICE_METAL}),
    })));
    auto* tab = new RerankConfigTab(*container);
    test::ThemedPlacement placed(tab, theme);
    // Once one call waits at the gate, the request is known to have gone out and its answer not to
    // have come, so the rows checked next are those of loading.
    ASSERT_TRUE(test::pumpUntil([&] { return gate->waiting() == 1; }));
    EXPECT_EQ(tab->findChildren<ShimmerListTile*>().size(), 3);
    EXPECT_TRUE(tiles(tab).isEmpty());
    gate->open();
    ASSERT_TRUE(test::pumpUntil([&] { return tiles(tab).size() == 1; }));
    EXPECT_TRUE(tab->findChildren<ShimmerListTile*>().isEmpty());

    auto* refresh = tab->findChild<QToolButton*>(QStringLiteral("rerank_config_refresh"));
    ASSERT_TRUE(refresh);
    EXPECT_EQ(refresh->toolTip(), tolvane::tr(QStringLiteral("common.refresh")));
    refresh->click();
    // One tile is already on show, so only the step from one to two proves that the second reply
    // was used.
    ASSERT_TRUE(test::pumpUntil([&] { return tiles(tab).size() == 2; }));
    // One request for opening the tab and one for the click: neither may ask twice.
    EXPECT_EQ(agent.services.pluginStatus.GetPluginStatusRequests.size(), 2);
    EXPECT_EQ(labelTexts(tiles(tab)[1], QStringLiteral("rerank_model_tag_text")),
        QStringList({"MODEL_PRECISION_INT8", "MODEL_QUANTIZATION_AWQ", "MODEL_DEVICE_METAL"}));
}

} // namespace
} // namespace tolvane
