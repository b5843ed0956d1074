/*
 * Renders settings pages in the light theme into one window and saves the images, with scripted
 * gateways supplying the data for the routing editor and the diagnostics page. The fixture
 * installs a Chinese translation table and a theme host. A test builds its page on a container,
 * passes it to a helper that shows and grabs it, and deletes the page while the container still
 * exists. The English test also checks the texts themselves, and that a change of language reaches
 * a page already on screen.
 */
#include "scripted_routing_service.h"

#include "features/settings/data_page/scope/version_scope_and_data_page.h"
#include "features/settings/diagnostics/state/diagnostics_providers.h"
#include "features/settings/diagnostics/view/node_agent_diagnostics_page.h"
#include "features/settings/routing_editor/state/routing_editor_providers.h"
#include "features/settings/routing_editor/view/routing_policy_editor.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/i18n/translation_asset.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "core/workspace/capability_routing_scope_provider.h"
#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/cut_texts.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace cap = brivanta::facade::capability;
using namespace brivanta::client::common;

// Merges the zh_CN translation assets into one table, so pages can be drawn in Chinese without
// going through I18nService::load.
class PackagedChinese final : public TranslationTable {
public:
    PackagedChinese()
    {
        const QStringList assets = listTranslationAssets(I18nService::kDefaultAssetRoot);
        for (const QString& path : translationAssetsOfTag(assets, QStringLiteral("zh_CN"))) {
            // An asset that does not load is passed over, and its keys then fall back as in
            // translate.
            if (auto table = loadTranslationAsset(I18nService::kDefaultAssetRoot, path)) {
                // Inserting a whole hash replaces keys that are already there, so the later asset
                // wins when two define the same key.
                texts_.insert(*table);
            }
        }
    }
    QString translate(const QString& key, const TrArgs& args, const std::optional<QString>& fallback) const override
    {
        // Takes the table's text, then the caller's fallback, then the key itself. Arguments are
        // filled in last, so they also reach a fallback text.
        return replaceArgs(texts_.value(key, fallback.value_or(key)), args);
    }

private:
    QHash<QString, QString> texts_;
};

void settle()
{
    // Several passes, so that events posted while handling earlier ones are run too. The deferred
    // deletions follow separately, since processEvents does not handle them outside an event loop.
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class Screenshots : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before any page is built, so the pages take their first texts from it.
        setEffectiveTranslationTable(std::make_shared<PackagedChinese>());
        host = std::make_unique<ThemeHost>(&window, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    }
    // The table is shared state, so it is cleared for the tests that run after this one.
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    void shoot(QWidget* page, QSize size, const QString& name)
    {
        // The window becomes the page's parent, and the caller still deletes the page, which also
        // takes it out of the window. setParent hides a widget, which is why the page needs a show
        // of its own below.
        page->setParent(&window);
        window.resize(size);
        page->resize(size);
        window.show();
        page->show();
        settle();
        const QImage shot = window.grab().toImage();
        EXPECT_FALSE(shot.isNull());
        // The name has to differ between shots, because a second one with the same name replaces
        // the first.
        EXPECT_TRUE(shot.save(QStringLiteral("/tmp/settingsb-%1.png").arg(name)));
    }

    // Declared before the theme host, which is given its address, so the host is destroyed first.
    QWidget window;
    std::unique_ptr<ThemeHost> host;
};

TEST_F(Screenshots, RoutingEditorWithPinnedCloudTargets)
{
    auto service = std::make_shared<test::ScriptedRoutingService>();
    const CapabilityRoutingScope scope{QStringLiteral("profile-1"), 1, QStringLiteral("personal"), 3};
    ProviderContainer container({capabilityRoutingScopeProvider.overrideWithValue(scope),
        routingServiceProvider.overrideWithValue(service)});
    {
        auto* holder = new QScrollArea;
        holder->setWidgetResizable(true);
        auto* card = new RoutingPolicyEditor(container);
        holder->setWidget(card);
        // Turns the loop so that the editor sends its first load. Before that, last() would have
        // no call to return.
        settle();
        // The rerank target points at a candidate that is switched off in the catalogue below, so
        // the image has a valid target beside an invalid one.
        service->last().policy->complete(
            {cap::ROUTING_MODE_PINNED_CLOUD, 4, {{WORKER_TYPE_LLM, QStringLiteral("cloud-chat"), QStringLiteral("chat-large")},
                                                    {WORKER_TYPE_RERANK, QStringLiteral("old-rerank"), QStringLiteral("rerank-v1")}}});
        service->last().catalog->complete(
            {{QStringLiteral("cloud-chat"), QStringLiteral("云端对话"), QStringLiteral("chat-large"),
                 {WORKER_TYPE_LLM, WORKER_TYPE_VLM}, true, true},
                {QStringLiteral("old-rerank"), QStringLiteral("旧重排服务"), QStringLiteral("rerank-v1"), {WORKER_TYPE_RERANK},
                    false, true}});
        // Edits the loaded pinned mode, so the image shows the card with a change that is not
        // saved yet.
        container.read(routingEditorProvider).selectMode(cap::ROUTING_MODE_AUTOMATIC);
        shoot(holder, {900, 1400}, QStringLiteral("routing-editor"));
        // The card reads its state through the container, so it goes before the block ends and the
        // container with it.
        delete holder;
    }
    service->drain();
}

// Answers without suspending, so a check is finished as soon as it is awaited. Set the answer
// before building the page that asks for it.
class ScriptedCheck final : public NodeAgentDiagnosticsGateway {
public:
    NodeAgentDiagnosticSnapshot answer;
    QCoro::Task<NodeAgentDiagnosticSnapshot> check() const override
    {
        const NodeAgentDiagnosticSnapshot copy = answer;
        co_return copy;
    }
};

TEST_F(Screenshots, DiagnosticsHealthyAndUnavailable)
{
    auto check = std::make_shared<ScriptedCheck>();
    NodeAgentDiagnosticSnapshot healthy;
    healthy.serviceStatus = brivanta::client::health::SERVICE_STATUS_SERVING;
    healthy.errorCode = ERROR_CODE_SUCCESS;
    healthy.version = QStringLiteral("1.0.11");
    // 100 hours, 2 minutes and 3 seconds are 4 days, 4 hours, 2 minutes and 3 seconds, so each
    // unit from days to seconds has a value.
    healthy.uptime = std::chrono::hours(100) + std::chrono::minutes(2) + std::chrono::seconds(3);
    healthy.roundTrip = std::chrono::milliseconds(4);
    healthy.checkedAt = QDateTime::currentDateTime();
    // The result is assigned back because the runtime values come in a returned snapshot.
    healthy = healthy.withRuntimeStatus(QStringLiteral("profile-1"), QStringLiteral("personal"), 0, 2, 3, 3,
        QStringLiteral("ready"));
    check->answer = healthy;
    {
        ProviderContainer container({nodeAgentDiagnosticsGatewayProvider.overrideWithValue(check)});
        auto* page = new NodeAgentDiagnosticsPage(container, {[](const QString&) {}, [](const QString&) {}}, [] { return false; });
        shoot(page, {1000, 1500}, QStringLiteral("diagnostics-healthy"));
        delete page;
    }
    check->answer = NodeAgentDiagnosticSnapshot::failure(ERROR_CODE_CONNECTION_TIMEOUT, QDateTime::currentDateTime(), 3,
        std::chrono::milliseconds(3000));
    {
        // A container of its own, so this page asks the gateway afresh and cannot pick up the
        // healthy result held by the first.
        ProviderContainer container({nodeAgentDiagnosticsGatewayProvider.overrideWithValue(check)});
        auto* page = new NodeAgentDiagnosticsPage(container, {[](const QString&) {}, [](const QString&) {}}, [] { return false; });
        shoot(page, {1000, 1300}, QStringLiteral("diagnostics-unavailable"));
        delete page;
    }
}

TEST_F(Screenshots, VersionScopeAndDataPage)
{
    ProviderContainer container;
    // One wide and one narrow layout. The width goes into the file name, giving scope-1000 and
    // scope-560.
    for (const QSize size : {QSize(1000, 3600), QSize(560, 4600)}) {
        auto* page = new VersionScopeAndDataPage(container);
        shoot(page, size, QStringLiteral("scope-%1").arg(size.width()));
        delete page;
    }
    settle();
}

// In English the routing editor, the diagnostics page (healthy and unreachable) and the data page
// read in English, and follow a switch to simplified Chinese and back while shown. The services'
// own names are shown as they came.
TEST_F(Screenshots, InEnglishTheSettingsPagesShowNoChineseTextAndFollowASwitch)
{
    // The table is replaced first, because retranslating the widgets reads from it. Going over all
    // widgets is what carries the switch to a page built earlier.
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
        settle();
    };
    const auto check = [&](QWidget* page, QSize size, const char* name) {
        SCOPED_TRACE(name);
        // The first page is built under the fixture's Chinese table, so this is already a switch
        // for it. A check ends in English, so the pages after it are built in that language.
        use(brivanta::common::LANGUAGE_EN_US);
        page->setParent(&window);
        window.resize(size);
        page->resize(size);
        window.show();
        page->show();
        settle();
        // The texts found are joined and compared with an empty string, so a failure prints them
        // and not just a count.
        EXPECT_EQ(test::chineseTextsShown(page).join(QStringLiteral(" | ")).toStdString(), "");
        EXPECT_EQ(test::cutTextsShown(page).join(QStringLiteral(" | ")).toStdString(), "");
        EXPECT_TRUE(test::saveTestScreenshot(window.grab().toImage(), QStringLiteral("settings_%1_en.png").arg(QLatin1String(name))));
        use(brivanta::common::LANGUAGE_ZH_CN);
        // Shows that the switch arrived and that Chinese text can be found on this page. Without
        // it, the empty results before and after would also hold for a page that shows no text.
        EXPECT_FALSE(test::chineseTextsShown(page).isEmpty());
        use(brivanta::common::LANGUAGE_EN_US);
        EXPECT_EQ(test::chineseTextsShown(page).join(QStringLiteral(" | ")).toStdString(), "") << "after a switch back";
    };

    auto service = std::make_shared<test::ScriptedRoutingService>();
    const CapabilityRoutingScope scope{QStringLiteral("profile-1"), 1, QStringLiteral("personal"), 3};
    {
        ProviderContainer container({capabilityRoutingScopeProvider.overrideWithValue(scope),
            routingServiceProvider.overrideWithValue(service)});
        auto* holder = new QScrollArea;
        holder->setWidgetResizable(true);
        holder->setWidget(new RoutingPolicyEditor(container));
        settle();
        service->last().policy->complete(
            {cap::ROUTING_MODE_PINNED_CLOUD, 4, {{WORKER_TYPE_LLM, QStringLiteral("cloud-chat"), QStringLiteral("chat-large")},
                                                    {WORKER_TYPE_RERANK, QStringLiteral("old-rerank"), QStringLiteral("rerank-v1")}}});
        // The provider names are English here, unlike in the screenshot test above. They are shown
        // as they came, so a Chinese name would be counted as a text left untranslated.
        service->last().catalog->complete(
            {{QStringLiteral("cloud-chat"), QStringLiteral("Cloud chat"), QStringLiteral("chat-large"),
                 {WORKER_TYPE_LLM, WORKER_TYPE_VLM}, true, true},
                {QStringLiteral("old-rerank"), QStringLiteral("Old reranker"), QStringLiteral("rerank-v1"), {WORKER_TYPE_RERANK},
                    false, true}});
        container.read(routingEditorProvider).selectMode(cap::ROUTING_MODE_AUTOMATIC);
        check(holder, {900, 1400}, "routing_editor");
        delete holder;
    }
    service->drain();

    auto diagnostics = std::make_shared<ScriptedCheck>();
    NodeAgentDiagnosticSnapshot healthy;
    healthy.serviceStatus = brivanta::client::health::SERVICE_STATUS_SERVING;
    healthy.errorCode = ERROR_CODE_SUCCESS;
    healthy.version = QStringLiteral("1.0.11");
    healthy.uptime = std::chrono::hours(100) + std::chrono::minutes(2);
    healthy.roundTrip = std::chrono::milliseconds(4);
    healthy.checkedAt = QDateTime::currentDateTime();
    healthy = healthy.withRuntimeStatus(QStringLiteral("profile-1"), QStringLiteral("personal"), 0, 2, 3, 3,
        QStringLiteral("ready"));
    const NodeAgentDiagnosticSnapshot unreachable = NodeAgentDiagnosticSnapshot::failure(
        ERROR_CODE_CONNECTION_TIMEOUT, QDateTime::currentDateTime(), 3, std::chrono::milliseconds(3000));
    // Both snapshots go through one gateway object. Its answer is replaced before the round's
    // container and page are made, so each page sees its own snapshot.
    for (const auto& [snapshot, name] : {std::pair{healthy, "diagnostics_healthy"}, std::pair{unreachable, "diagnostics_unreachable"}}) {
        diagnostics->answer = snapshot;
        ProviderContainer container({nodeAgentDiagnosticsGatewayProvider.overrideWithValue(diagnostics)});
        auto* page = new NodeAgentDiagnosticsPage(container, {[](const QString&) {}, [](const QString&) {}}, [] { return false; });
        check(page, {1000, 1500}, name);
        delete page;
    }

    ProviderContainer container;
    auto* data = new VersionScopeAndDataPage(container);
    check(data, {1000, 3600}, "version_scope_and_data");
    delete data;
    settle();
}

} // namespace
} // namespace tolvane
