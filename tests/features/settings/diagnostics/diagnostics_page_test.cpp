/*
 * Drives the diagnostics page, its snapshot card and its bundle export through a provider
 * container whose gateways are replaced. Checks are answered by a scripted gateway at once, while
 * exports travel through the real system info client to a fake node agent. The save dialog is
 * replaced by a function that records the suggested name and returns the path the test chose. A
 * test sets the scripted answer before it opens a page, since opening runs the first check, and
 * queues a bundle reply before it clicks export. Snapshots live in the container, so they outlast
 * a single page.
 */
#include "features/ai_workspace/state/llm_workspace_root.h"
#include "features/settings/developer/state/developer_settings.h"
#include "features/settings/diagnostics/state/diagnostics_providers.h"
#include "features/settings/diagnostics/view/diagnostic_bundle_card.h"
#include "features/settings/diagnostics/view/diagnostic_snapshot_card.h"
#include "features/settings/diagnostics/view/node_agent_diagnostics_page.h"
#include "features/settings/screens/settings_screens_registration.h"

#include "core/connection/system_info/system_info_grpc_service.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/language_settings_gateway.h"
#include "core/router/app_router.h"
#include "core/router/route_pages.h"
#include "core/router/route_table.h"
#include "core/state/provider_container.h"
#include "core/widgets/cards/tappable_card.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/fake_settings/memory_user_settings.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"
#include "tests/wiring/routed_pages/screen_in_place_walk.h"

#include "core/i18n/i18n_service.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/coro/wait_for_task.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QApplication>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace tolvane {
namespace {

namespace si = brivanta::facade::system_info;
namespace common = brivanta::client::common;
using test::UnaryReply;

// Answers a check with whatever the test last put in the answer, without suspending, so a result
// is ready after one pass over the events.
class ScriptedCheck final : public NodeAgentDiagnosticsGateway {
public:
    // Mutable because the check is a const method; tests compare it to tell a new check from a
    // kept result.
    mutable int calls = 0;
    std::optional<NodeAgentDiagnosticSnapshot> answer;

    QCoro::Task<NodeAgentDiagnosticSnapshot> check() const override
    {
        ++calls;
        // With no answer set the coroutine throws, which reaches the caller when it awaits the
        // task. This stands for a failure that carries no error code of its own.
        if (!answer) {
            throw std::runtime_error("unexpected");
        }
        co_return *answer;
    }
};

// Passes the request to the real client over the given channel, so the archive, its size and its
// hash come from a reply the fake agent sent.
class AgentBundleGateway final : public NodeAgentDiagnosticBundleGateway {
public:
    explicit AgentBundleGateway(const ChannelProvider& channels) : service(channels) {}
    QCoro::Task<DiagnosticBundle> generate(bool knowledge, bool tasks) const override
    {
        QCoro::Task<DiagnosticBundle> generating = service.generateDiagnosticBundle(knowledge, tasks);
        DiagnosticBundle bundle = co_await std::move(generating);
        co_return bundle;
    }
    SystemInfoGrpcService service;
};

// Builds a reply whose hash fits the bytes. A nonzero offset falsifies only the stated size, so a
// refusal can be tied to the size alone. The fixed time, 5:06:07 UTC on 4 March 2025, makes the
// suggested file name predictable.
si::GenerateDiagnosticBundleResponse bundleReply(const QByteArray& bytes, qint64 sizeOffset = 0)
{
    si::GenerateDiagnosticBundleResponse reply;
    reply.set_bundle(bytes.toStdString());
    reply.set_size(bytes.size() + sizeOffset);
    reply.set_sha256(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString());
    reply.mutable_generated_at()->set_seconds(QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7), Qt::UTC).toSecsSinceEpoch());
    return reply;
}

// Collects hidden labels too, which does for pages and cards that are never shown. The in-place
// test needs its own variant that looks at visibility.
QStringList labelTexts(const QWidget& root)
{
    QStringList texts;
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        texts << label->text();
    }
    return texts;
}

class DiagnosticsPage : public ::testing::Test {
protected:
    DiagnosticsPage()
        : check(std::make_shared<ScriptedCheck>()), bundles(std::make_shared<AgentBundleGateway>(agent.channels)),
          scope({nodeAgentDiagnosticsGatewayProvider.overrideWithValue(check),
              nodeAgentDiagnosticBundleGatewayProvider.overrideWithValue(bundles),
              diagnosticBundleSavePickerProvider.overrideWithValue(
                  [this](QPointer<QWidget>, QString, QString name) -> QCoro::Task<std::optional<QString>> {
                      // Recorded before the choice is looked at, so a cancelled dialog still
                      // leaves a name here; an empty name means that the dialog was never asked
                      // for.
                      suggested = name;
                      if (!chosenPath) {
                          co_return std::nullopt;
                      }
                      const QString path = *chosenPath;
                      co_return path;
                  })})
    {
    }
    // Runs before the members are destroyed, while the fake server and its channel still exist.
    ~DiagnosticsPage() override { test::drainCalls(agent.server, agent.channels.channel); }

    std::unique_ptr<NodeAgentDiagnosticsPage> openPage()
    {
        // Navigation only lands in the two lists, and developer mode is fixed to on. The routed
        // test at the end covers the stored value instead.
        auto page = std::make_unique<NodeAgentDiagnosticsPage>(scope,
            SettingsNavigation{[this](const QString& l) { pushed << l; }, [this](const QString& l) { went << l; }},
            [] { return true; });
        // One pass is enough for the first check to show, because the scripted gateway answers
        // without waiting.
        QCoreApplication::processEvents();
        return page;
    }

    // Clicks export and waits until the card is idle again.
    void exportWith(NodeAgentDiagnosticsPage& page)
    {
        // The spy is set up before the click so that an export finishing during the click is
        // counted too. The failed assertion only leaves this helper, not the calling test.
        QSignalSpy finished(page.bundleCard(), &DiagnosticBundleCard::exportFinished);
        page.bundleCard()->findChild<QPushButton*>(QStringLiteral("diagnostics_bundle_export"))->click();
        ASSERT_TRUE(test::pumpUntil([&] { return finished.count() > 0; }));
    }

    std::optional<AppFeedbackEvent> feedback() { return scope.read(appFeedbackProvider).state(); }

    test::FakeAgentChannel agent;
    // Shared with the container's override, so a test can change the answer between two checks of
    // the same page.
    std::shared_ptr<ScriptedCheck> check;
    std::shared_ptr<AgentBundleGateway> bundles;
    // Declared after the agent and both gateways, which its overrides use, so it is destroyed
    // before them.
    ProviderContainer scope;
    QTemporaryDir folder;
    // Empty means that the user cancels the save dialog.
    std::optional<QString> chosenPath;
    QString suggested;
    // Pushed and replaced locations are kept apart, because the tests check which kind of
    // navigation an action uses.
    QStringList pushed;
    QStringList went;
};

TEST_F(DiagnosticsPage, AnUnexpectedFailureOfTheCheckShowsTheInternalCode)
{
    // No answer is set, so the check that opening the page starts throws.
    auto page = openPage();
    auto* code = page->findChild<QLabel*>(QStringLiteral("diagnostics_code"));
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->text(), QStringLiteral("BV-2000"));
    // A failure without a diagnostic id of its own shows the code but offers no button to copy it.
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("diagnostics_copy_code")), nullptr);

    // A repeated check that answers at once replaces the failure with the result.
    check->answer = NodeAgentDiagnosticSnapshot::failure(common::ERROR_CODE_SERVICE_UNAVAILABLE, {}, 1);
    page->findChild<QPushButton*>(QStringLiteral("diagnostics_run_check"))->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("diagnostics_code"))->text(), QStringLiteral("BV-2002"));
}

TEST_F(DiagnosticsPage, AHealthyResultWithoutRuntimeFactsAndItsActions)
{
    NodeAgentDiagnosticSnapshot healthy;
    healthy.serviceStatus = brivanta::client::health::SERVICE_STATUS_SERVING;
    healthy.errorCode = common::ERROR_CODE_SUCCESS;
    healthy.version = QStringLiteral("1.0.11");
    // More than four days, to show that hours run on past 24: the page must read 100:02:03.
    healthy.uptime = std::chrono::hours(100) + std::chrono::minutes(2) + std::chrono::seconds(3);
    healthy.roundTrip = std::chrono::milliseconds(1);
    healthy.checkedAt = QDateTime::currentDateTime();
    check->answer = healthy;
    auto page = openPage();
    // The expected texts are mostly translation keys, since no translation table is set and labels
    // then show the key itself.
    const QStringList texts = labelTexts(*page);
    EXPECT_TRUE(texts.contains(QStringLiteral("settings.diagnostics.status.healthy")));
    EXPECT_TRUE(texts.contains(QStringLiteral("100:02:03")));
    EXPECT_TRUE(texts.contains(QStringLiteral("1.0.11")));
    EXPECT_FALSE(texts.contains(QStringLiteral("settings.diagnostics.failure.what.title")));
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("diagnostics_code"))->text(), healthy.diagnosticId());

    // Leaving and coming back shows the kept result without a new check; the button checks again.
    page.reset();
    page = openPage();
    // Still one call after the second page opened: the result came from the container, which
    // outlived the first page.
    EXPECT_EQ(check->calls, 1);
    page->findChild<QPushButton*>(QStringLiteral("diagnostics_run_check"))->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(check->calls, 2);

    // The plug-in manager is pushed on top of the page, while the task monitor is gone to. The
    // developer=1 comes from the fixed developer mode that the page was opened with.
    page->findChild<TappableCard*>(QStringLiteral("diagnostics_action_plugins"))->tap();
    page->findChild<TappableCard*>(QStringLiteral("diagnostics_action_tasks"))->tap();
    EXPECT_EQ(pushed, QStringList{QStringLiteral("/settings/plugins?developer=1&diagnostics=1")});
    EXPECT_EQ(went, QStringList{QStringLiteral("/task-monitor?view=terminal")});
}

// The runtime rows read as a person names things: the signed-in profile and the space by name,
// the runtime state in words, the time to the second; an id without a name stays as it is.
TEST(DiagnosticSnapshotCard, RuntimeRowsShowNamesWordsAndALocalTime)
{
    NodeAgentDiagnosticSnapshot snapshot;
    snapshot.serviceStatus = brivanta::client::health::SERVICE_STATUS_SERVING;
    snapshot.errorCode = common::ERROR_CODE_SUCCESS;
    snapshot.activeProfileId = QStringLiteral("profile-1");
    snapshot.activeSpaceId = QStringLiteral("personal");
    snapshot.profileRuntimeState = QStringLiteral("ready");
    // Carries 801 milliseconds, which the card must drop.
    snapshot.checkedAt = QDateTime(QDate(2026, 12, 29), QTime(15, 17, 44, 801));
    // The name applies only to the profile with this id, and a space is looked up by its id in the
    // list.
    const DiagnosticNames names{.profileId = QStringLiteral("profile-1"), .profileName = QStringLiteral("Lin"),
        .spaces = {{.spaceId = QStringLiteral("personal"), .label = QStringLiteral("个人空间")}}};
    std::unique_ptr<QFrame> card(diagnosticSnapshotCard(snapshot, nullptr, names));
    const QStringList texts = labelTexts(*card);
    for (const char* shown : {"Lin", "个人空间", "settings.diagnostics.runtime.ready", "2026-12-29 15:17:44"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(shown))) << shown;
    }
    // The list compares whole texts, so "ready" is not found in
    // "settings.diagnostics.runtime.ready"; only a label showing exactly the raw value would fail
    // here.
    for (const char* hidden : {"profile-1", "personal", "ready", "2026-12-29T15:17:44.801"}) {
        EXPECT_FALSE(texts.contains(QString::fromUtf8(hidden))) << hidden;
    }

    // Another profile than the signed-in one, and a space the list does not hold, show their ids.
    snapshot.activeProfileId = QStringLiteral("profile-2");
    snapshot.activeSpaceId = QStringLiteral("space-x");
    std::unique_ptr<QFrame> other(diagnosticSnapshotCard(snapshot, nullptr, names));
    EXPECT_TRUE(labelTexts(*other).contains(QStringLiteral("profile-2")));
    EXPECT_TRUE(labelTexts(*other).contains(QStringLiteral("space-x")));
}

TEST_F(DiagnosticsPage, AnUnhealthyResultShowsGuidance)
{
    // A timeout is used because it has a text of its own among the diagnostics failures, next to
    // the general advice on what to do.
    check->answer = NodeAgentDiagnosticSnapshot::failure(common::ERROR_CODE_CONNECTION_TIMEOUT,
        QDateTime::currentDateTime(), 3);
    auto page = openPage();
    const QStringList texts = labelTexts(*page);
    EXPECT_TRUE(texts.contains(QStringLiteral("settings.diagnostics.status.unavailable")));
    EXPECT_TRUE(texts.contains(QStringLiteral("settings.diagnostics.failure.timeout")));
    EXPECT_TRUE(texts.contains(QStringLiteral("settings.diagnostics.failure.next.body")));
    // A failed check has no uptime, and the row then reads zero instead of staying empty.
    EXPECT_TRUE(texts.contains(QStringLiteral("00:00:00")));
}

// Each result a check answers (healthy with other facts, unhealthy, the check failing, healthy
// again), a check under way, each control changed, and a switch of language and of theme there and back are set in
// the page's cards in place: no widget of the page is destroyed.
TEST_F(DiagnosticsPage, EachResultIsSetInTheCardsInPlace)
{
    NodeAgentDiagnosticSnapshot healthy;
    healthy.serviceStatus = brivanta::client::health::SERVICE_STATUS_SERVING;
    healthy.errorCode = common::ERROR_CODE_SUCCESS;
    healthy.version = QStringLiteral("1.0.11");
    healthy.pluginsConnected = 1;
    healthy.pluginsTotal = 2;
    healthy.checkedAt = QDateTime::currentDateTime();
    // Differs from the first result only in the version and in the connected plug-ins, 2 of 2
    // instead of 1 of 2, so the same rows take new values.
    NodeAgentDiagnosticSnapshot later = healthy;
    later.version = QStringLiteral("1.0.12");
    later.pluginsConnected = 2;
    const NodeAgentDiagnosticSnapshot unhealthy =
        NodeAgentDiagnosticSnapshot::failure(common::ERROR_CODE_CONNECTION_TIMEOUT, QDateTime::currentDateTime(), 3);
    check->answer = healthy;
    // Processing events outside a running event loop leaves deferred deletes waiting, so they are
    // sent by hand; otherwise a widget let go with deleteLater would not count as destroyed.
    // Several rounds are run because handling one event can post others.
    const auto settle = [] {
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    test::ThemedPlacement placed(openPage().release(), AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed.window()->resize(900, 1400);
    QWidget* page = placed.view();
    // Parts that don't apply to a result may stay in the page hidden, so only visible labels tell
    // what the user reads.
    const auto shownTexts = [page] {
        QStringList texts;
        for (const QLabel* label : page->findChildren<QLabel*>()) {
            if (label->isVisible())
                texts << label->text();
        }
        return texts;
    };
    // A part that was never built and one that is hidden both count as not shown.
    const auto shown = [page](const char* key) {
        const QWidget* part = page->findChild<QWidget*>(QString::fromLatin1(key));
        return part != nullptr && part->isVisible();
    };
    // Returns the action instead of running it, so each step can be run twice. The answer is
    // captured by value because the action runs long after this call has returned.
    const auto answer = [&](std::optional<NodeAgentDiagnosticSnapshot> next) {
        return [&, next] {
            check->answer = next;
            const int before = check->calls;
            page->findChild<QPushButton*>(QStringLiteral("diagnostics_run_check"))->click();
            // Waits for the call count as well as for loading to end: right after the click the
            // provider may still hold the old, settled result, and the wait would end too early.
            ASSERT_TRUE(test::pumpUntil([&] {
                return check->calls > before && !scope.read(nodeAgentDiagnosticSnapshotProvider).state().isLoading();
            }));
        };
    };
    // The steps run in this order, and each check relies on the step before it, for example that
    // 1.0.12 is gone once the check fails. Within the lambdas, check is still the fixture's
    // gateway and not the member of this struct.
    const struct {
        const char* what;
        std::function<void()> act;
        std::function<void()> check;
    } steps[] = {
        {"other facts", answer(later),
            [&] {
                EXPECT_TRUE(shownTexts().contains(QStringLiteral("1.0.12")));
                EXPECT_FALSE(shownTexts().contains(QStringLiteral("1.0.11")));
                EXPECT_TRUE(shown("diagnostics_action_hub"));
            }},
        {"unhealthy", answer(unhealthy),
            [&] {
                EXPECT_TRUE(shownTexts().contains(tolvane::tr(QStringLiteral("settings.diagnostics.failure.next.body"))));
                EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("diagnostics_code"))->text(), unhealthy.diagnosticId());
            }},
        {"the check failing with no result kept", [&] {
                // A repeated check that fails keeps the result shown; the failure shows where none is kept.
                check->answer = std::nullopt;
                const int before = check->calls;
                // Invalidating the provider drops the kept result and checks afresh. A click on
                // the button would keep the old result in view, and the internal failure would
                // never show.
                scope.invalidate(nodeAgentDiagnosticSnapshotProvider);
                ASSERT_TRUE(test::pumpUntil([&] {
                    return check->calls > before && !scope.read(nodeAgentDiagnosticSnapshotProvider).state().isLoading();
                }));
            },
            [&] {
                EXPECT_TRUE(shownTexts().contains(tolvane::tr(QStringLiteral("settings.diagnostics.failure.internal"))));
                // Without a result there is no id to copy and there are no follow-up actions, so
                // both must be hidden.
                EXPECT_FALSE(shown("diagnostics_copy_code"));
                EXPECT_FALSE(shown("diagnostics_action_hub"));
                EXPECT_FALSE(shownTexts().contains(QStringLiteral("1.0.12")));
            }},
        {"healthy again", answer(healthy),
            [&] {
                EXPECT_TRUE(shownTexts().contains(QStringLiteral("1.0.11")));
                EXPECT_FALSE(shownTexts().contains(tolvane::tr(QStringLiteral("settings.diagnostics.failure.next.body"))));
                EXPECT_FALSE(shownTexts().contains(tolvane::tr(QStringLiteral("settings.diagnostics.failure.internal"))));
                EXPECT_TRUE(shown("diagnostics_copy_code"));
            }},
    };
    // The first round builds what each result shows the first time; from the second on, nothing is built or let go.
    for (const auto& step : steps) {
        // The round ends on "healthy again", so the measured round starts from the same state as a
        // further repeat would.
        step.act();
        settle();
    }
    // Collects what each change destroyed; one list for all changes lets the test end with a
    // single expectation whose message names every culprit.
    QStringList destroying;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // The contents are checked after the measurement, so a step that kept all its widgets but
        // left old texts in them fails as well.
        destroying << test::churnOf(page, QString::fromLatin1(step.what), step.act, settle);
        step.check();
    }
    destroying << test::changesThatDestroy(page, settle);
    // The table is replaced first and the widgets are retranslated after it, because they take
    // their new texts from the table in force.
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
    };
    destroying << test::churnOf(page, QStringLiteral("English"), [&] { use(brivanta::common::LANGUAGE_EN_US); }, settle);
    // Joined into one string, so a failure prints the texts that stayed Chinese after the switch
    // to English.
    EXPECT_EQ(test::chineseTextsShown(page).join(QLatin1Char('|')), QString());
    destroying << test::churnOf(page, QStringLiteral("Chinese"), [&] { use(brivanta::common::LANGUAGE_ZH_CN); }, settle);
    // The table is shared by the whole process; left in place, it would give later tests
    // translated texts where they expect keys.
    setEffectiveTranslationTable(nullptr);
    destroying << test::churnOf(page, QStringLiteral("dark"),
        [&] { placed.setTheme(AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)); }, settle);
    destroying << test::churnOf(page, QStringLiteral("light"),
        [&] { placed.setTheme(AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)); }, settle);
    EXPECT_TRUE(destroying.isEmpty()) << destroying.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DiagnosticsPage, AnExportedBundleIsTheVerifiedArchive)
{
    // The export does not need a healthy agent; any answer will do, so long as the check doesn't
    // throw.
    check->answer = NodeAgentDiagnosticSnapshot::failure(common::ERROR_CODE_SERVICE_UNAVAILABLE, {}, 0);
    // The space after \x04 ends the escape. A letter such as "a" directly behind it would be read
    // as a further hex digit.
    const QByteArray archive("PK\x03\x04 a diagnostic archive");
    agent.services.systemInfo.GenerateDiagnosticBundleReplies.push(
        UnaryReply<si::GenerateDiagnosticBundleResponse>::success(bundleReply(archive)));
    chosenPath = folder.filePath(QStringLiteral("bundle.zip"));
    auto page = openPage();
    // Set by property name, so the test needn't know the class of the control. The knowledge
    // choice stays untouched, which is why the request below must still include it.
    page->bundleCard()->findChild<QWidget*>(QStringLiteral("diagnostics_bundle_tasks"))->setProperty("checked", false);
    exportWith(*page);

    // Follows from the time in the reply, not from the clock of the machine that runs the test.
    EXPECT_EQ(suggested, QStringLiteral("brivanta-diagnostic-20250304T050607000Z.zip"));
    QFile written(*chosenPath);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QCryptographicHash::hash(written.readAll(), QCryptographicHash::Sha256),
        QCryptographicHash::hash(archive, QCryptographicHash::Sha256));
    ASSERT_TRUE(feedback());
    EXPECT_EQ(feedback()->severity, AppFeedbackSeverity::success);
    const auto request = agent.services.systemInfo.GenerateDiagnosticBundleRequests.last();
    EXPECT_TRUE(request->include_knowledge());
    EXPECT_FALSE(request->include_tasks());
    EXPECT_FALSE(page->bundleCard()->exporting());
}

TEST_F(DiagnosticsPage, TheBundleReplacesTheFileTheUserChose)
{
    // The save dialog asked about the existing file; the bundle goes there, not to a "_1" copy.
    check->answer = NodeAgentDiagnosticSnapshot::failure(common::ERROR_CODE_SERVICE_UNAVAILABLE, {}, 0);
    const QByteArray archive("PK\x03\x04 the newer archive");
    agent.services.systemInfo.GenerateDiagnosticBundleReplies.push(
        UnaryReply<si::GenerateDiagnosticBundleResponse>::success(bundleReply(archive)));
    chosenPath = folder.filePath(QStringLiteral("bundle.zip"));
    {
        // The block closes the old file before the export, so its content is on disk and no open
        // handle stands in the way of replacing it.
        QFile old(*chosenPath);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older bundle");
    }
    auto page = openPage();
    exportWith(*page);
    QFile written(*chosenPath);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), archive);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("bundle_1.zip"))));
    ASSERT_TRUE(feedback());
    EXPECT_EQ(feedback()->severity, AppFeedbackSeverity::success);
}

TEST_F(DiagnosticsPage, ABundleOffByOneByteOrACancelledDialogWritesNothing)
{
    check->answer = NodeAgentDiagnosticSnapshot::failure(common::ERROR_CODE_SERVICE_UNAVAILABLE, {}, 0);
    const QByteArray archive("PK archive bytes");
    chosenPath = folder.filePath(QStringLiteral("refused.zip"));
    // The archive has 16 bytes and the reply states 17, while the hash is right.
    agent.services.systemInfo.GenerateDiagnosticBundleReplies.push(
        UnaryReply<si::GenerateDiagnosticBundleResponse>::success(bundleReply(archive, 1)));
    auto page = openPage();
    exportWith(*page);
    EXPECT_TRUE(suggested.isEmpty());  // no dialog for a refused archive
    EXPECT_FALSE(QFile::exists(*chosenPath));
    ASSERT_TRUE(feedback());
    EXPECT_EQ(feedback()->severity, AppFeedbackSeverity::error);
    EXPECT_TRUE(feedback()->message.contains(QStringLiteral("settings.diagnostics.bundle.failure")));

    // A new message would carry another id, so an unchanged id shows that cancelling added none.
    const int before = feedback()->id;
    chosenPath.reset();
    // This time the reply is sound, so the export gets as far as the dialog; the name checked
    // below proves that it did.
    agent.services.systemInfo.GenerateDiagnosticBundleReplies.push(
        UnaryReply<si::GenerateDiagnosticBundleResponse>::success(bundleReply(archive)));
    exportWith(*page);
    EXPECT_FALSE(suggested.isEmpty());
    EXPECT_EQ(feedback()->id, before);  // cancelling shows nothing
    // Looks at the whole folder, so a leftover temporary or partly written file would fail the
    // test too.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(page->bundleCard()->findChild<QPushButton*>(QStringLiteral("diagnostics_bundle_export"))->isEnabled());
}

// The routed page opens the plug-in manager with its debug tab exactly when developer mode is
// stored on.
TEST_F(DiagnosticsPage, TheRoutedPageFollowsTheStoredDeveloperMode)
{
    NodeAgentDiagnosticSnapshot healthy;
    healthy.serviceStatus = brivanta::client::health::SERVICE_STATUS_SERVING;
    healthy.errorCode = common::ERROR_CODE_SUCCESS;
    check->answer = healthy;
    const std::optional<RouteMatch> match = matchRoute(AppLocation::parse(QStringLiteral("/settings/diagnostics")));
    ASSERT_TRUE(match.has_value());
    // Only the exact text "true" opens the debug tab; "TRUE" and a missing value both give
    // developer=0.
    const struct {
        std::optional<QString> stored;
        const char* expected;
    } cases[] = {
        {QStringLiteral("true"), "/settings/plugins?developer=1&diagnostics=1"},
        {QStringLiteral("TRUE"), "/settings/plugins?developer=0&diagnostics=1"},
        {std::nullopt, "/settings/plugins?developer=0&diagnostics=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or(QStringLiteral("(none)")).toStdString());
        // Declared before the container, which keeps a plain pointer to it. Both are new for each
        // case, so no developer mode is carried over from the last one.
        test::MemoryUserSettings settings;
        if (c.stored) {
            settings.values[QStringLiteral("developer_mode_enabled")] = *c.stored;
        }
        ProviderContainer routed({nodeAgentDiagnosticsGatewayProvider.overrideWithValue(check),
            nodeAgentDiagnosticBundleGatewayProvider.overrideWithValue(bundles),
            userSettingsGatewayProvider.overrideWithValue(static_cast<LanguageSettingsGateway*>(&settings))});
        // Registers the screens with this round's container, in a registry that is shared by the
        // process.
        registerSettingsSubPages(routed);
        // The router gets a redirect that never redirects and a visit recorder that does nothing,
        // so the location changes only through the tap.
        AppRouter router([](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; },
            RouteVisitRecorder([](TelemetryRouteId) -> QCoro::Task<void> { co_return; }));
        std::unique_ptr<QWidget> page(RoutePages::instance().build(*match, router));
        // The stored value is read asynchronously, and a tap before it has loaded could not yet
        // know that developer mode is on.
        ASSERT_TRUE(test::pumpUntil([&] { return !routed.read(developerModeProvider).state().isLoading(); }));
        page->findChild<TappableCard*>(QStringLiteral("diagnostics_action_plugins"))->tap();
        EXPECT_TRUE(test::pumpUntil([&] { return router.location().startsWith(QStringLiteral("/settings/plugins")); }));
        EXPECT_EQ(router.location(), QString::fromLatin1(c.expected));
        // The page goes first, while its router and container still exist. Then the screens are
        // unregistered, since the registry would otherwise keep entries bound to a container that
        // ends with this round.
        page.reset();
        for (const char* screen : {"NodeAgentDiagnosticsPage", "LogSettingsPage", "VersionScopeAndDataPage",
                 "ModelProviderSettingsPage"}) {
            RoutePages::instance().unregisterScreen(QString::fromLatin1(screen));
        }
    }
}

} // namespace
} // namespace tolvane
