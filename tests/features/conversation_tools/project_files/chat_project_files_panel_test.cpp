// The project files panel on real temporary files: it follows the message list, lays out beside
// or stacked, and its actions resolve each file through the fake node agent before previewing,
// opening, revealing or copying it. The toolbar button counts the files and closes an open panel
// of a chat without files.

#include "features/conversation_tools/project_files/chat_project_files_button.h"
#include "features/conversation_tools/project_files/chat_project_files_panel.h"
#include "features/conversation_tools/project_files/project_file_actions.h"
#include "features/chat/state/project_files_visibility.h"
#include "features/conversation_tools/project_files/session_file_tile.h"

#include "tests/features/conversation_tools/project_files/recording_opener.h"

#include "features/chat/state/message_list_providers.h"
#include "features/llm/data/runs/run_grpc_service.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/widgets/layout/adaptive_side_panel.h"

#include "fake_clock/fake_clock.h"
#include "tests/features/chat/state/fake_message_list_backend.h"
#include "testing/fake_llm/demo_files.h"
#include "tests/features/llm/fake_agent_channel.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_run_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

namespace llm = brivanta::facade::llm;

// Drives the panel, its toolbar button and its file actions from both ends. A conversation goes in
// through the fake message list backend and the scope provider, while answers to access requests
// are queued on the fake run service ahead of the action that needs them. Results come out as
// previews, launched URLs, recorded opener calls, clipboard text or widget state. The actions
// finish asynchronously, so the tests pump the event loop or wait for the task before checking an
// effect.
class ProjectFilesPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The service is registered before the server starts, and the channels connect only once
        // it runs; keep this order when adding another service.
        server.addService(&runs);
        server.start();
        channels.connectTo(server);
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        report = write(QStringLiteral("季度报告.pdf"), 2'400'000);
        notes = write(QStringLiteral("notes.md"), 1280);
    }
    // The table is set through a free function and so outlives the fixture; clearing it keeps one
    // test's language from reaching the next.
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    // Fills a file in the temporary directory with exactly this many bytes. The canonical path is
    // returned because the temporary directory may itself be reached through a symbolic link, and
    // the tests compare paths as plain strings.
    QString write(const QString& name, int bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
        return QFileInfo(file.fileName()).canonicalFilePath();
    }

    // Sets the recorded path only, which may be relative or point elsewhere; the usable path has
    // to come from an access answer queued with resolvesTo.
    ArtifactInfo artifact(const QString& id, const QString& recordedPath, std::int64_t size, bool exists = true)
    {
        ArtifactInfo made;
        made.artifactId = id;
        made.path = recordedPath;
        made.sizeBytes = size;
        made.exists = exists;
        return made;
    }

    // The conversation t1 with one answer that produced these files.
    void showConversation(QList<ArtifactInfo> files)
    {
        ChatMessage answer = ChatMessage::userTurn(QStringLiteral("t1"), QStringLiteral("生成报告"));
        answer.artifacts = std::move(files);
        // The history must be in place before the scope changes, because selecting the
        // conversation is what makes the list show it.
        backend->history.insert(QStringLiteral("t1"), {answer});
        container.read(conversationScopeProvider).setState(MessageListScope{QStringLiteral("p1"), QStringLiteral("t1")});
        // A failed ASSERT leaves only this helper, not the calling test, so callers still wait for
        // their own condition afterwards.
        ASSERT_TRUE(pumpUntil([&] { return list().messages().size() == 1; }));
    }

    // Queues one successful answer. Answers are used up in the order they were pushed, so each
    // action that reaches the node agent needs its own.
    void resolvesTo(const QString& path)
    {
        llm::ResolveRunArtifactAccessResponse reply;
        reply.set_success(true);
        reply.set_canonical_path(path.toStdString());
        runs.artifactAccess.push(UnaryReply<llm::ResolveRunArtifactAccessResponse>::success(reply));
    }

    MessageListNotifier& list() { return container.read(messageListProvider); }

    // Matches on the artifact id alone. An empty id finds the first tile that has none, and
    // nullptr means no tile matched.
    SessionFileTile* tileOf(QWidget* root, const QString& id) const
    {
        for (auto* tile : root->findChildren<SessionFileTile*>()) {
            if (tile->artifact().artifactId == id)
                return tile;
        }
        return nullptr;
    }

    void shoot(ThemedPlacement& placed, const QString& name)
    {
        // Pending layout and paint events run first, so that the frame shows the state just set.
        QCoreApplication::processEvents();
        const QImage frame = placed.frame();
        EXPECT_TRUE(saveTestScreenshot(frame, QStringLiteral("project_files_%1.png").arg(name)));
    }

    // The order of these members matters: each is built after those it refers to and destroyed
    // before them. The run service needs the channels, the actions need the run service, the file
    // utilities and the two result lists, and the child container needs its root and the backend.
    ScopedFakeClock fakeClock;
    QTemporaryDir dir;
    QString report, notes;
    FakeRunService runs;
    FakeNodeAgentServer server;
    tolvane::FakeAgentChannel channels;
    RunGrpcService runService{channels};
    RecordingOpener recorder;
    FileUtilsService files{recorder.opener()};
    QList<ArtifactInfo> previews;
    QStringList launched;
    // The first callback receives files meant for the preview, the second receives URLs to launch.
    // Returning true reports the launch as successful.
    ProjectFileActions actions{runService, files, [this](const ArtifactInfo& shown) { previews.append(shown); },
        [this](const QUrl& url) {
            launched.append(url.toString());
            return true;
        }};
    // Held here as well as in the container's override, so a test can add history to the same
    // backend the message list reads.
    std::shared_ptr<FakeMessageListBackend> backend = std::make_shared<FakeMessageListBackend>();
    ProviderContainer root;
    ProviderContainer container{root, {messageListBackendProvider.overrideWithValue(std::shared_ptr<MessageListBackend>(backend))}};
};

TEST_F(ProjectFilesPanelTest, ThePanelFollowsTheListBesideAndStacked)
{
    test::allowShownData({QStringLiteral("未命名草稿")});
    int closed = 0;
    auto* panel = new AdaptiveProjectFilesPanel(&actions, [&] { ++closed; });
    auto* scope = new AdaptiveSidePanelScope(panel, std::nullopt, std::nullopt);
    auto* host = new QWidget;
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scope);
    ThemedPlacement placed(host, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    panel->follow(container);
    // Following an empty list keeps the panel hidden. isVisibleTo asks whether the panel would
    // show if its host did, so the answer does not depend on the window being on screen.
    EXPECT_FALSE(panel->isVisibleTo(host));

    // Three entries with different paths: a usual file, one recorded as not existing, and one with
    // neither id nor extension. All three must be listed, so neither a false exists flag nor an
    // empty id drops a file.
    showConversation({artifact(QStringLiteral("a1"), QStringLiteral("out/季度报告.pdf"), 2'400'000),
        artifact(QStringLiteral("a2"), QStringLiteral("out/notes.md"), 1280, false),
        artifact({}, QStringLiteral("drafts/未命名草稿"), 0)});
    ASSERT_TRUE(pumpUntil([&] { return panel->files().size() == 3; }));
    scope->setAxis(Qt::Horizontal);
    EXPECT_FALSE(panel->isCompact());
    placed.view()->window()->resize(360, 560);
    EXPECT_TRUE(panel->isVisibleTo(host));
    shoot(placed, QStringLiteral("beside"));

    scope->setAxis(Qt::Vertical);
    EXPECT_TRUE(panel->isCompact());
    placed.view()->window()->resize(900, ChatProjectFilesPanel::kStripHeight);
    // The resize reaches the panel through the layout, so events are processed before the height
    // and the tile width are measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->height(), ChatProjectFilesPanel::kStripHeight);
    EXPECT_EQ(tileOf(panel, QStringLiteral("a1"))->width(), ChatProjectFilesPanel::kCompactTileMax);
    shoot(placed, QStringLiteral("stacked"));

    panel->findChild<QToolButton*>(QStringLiteral("session_files_close"))->click();
    EXPECT_EQ(closed, 1);
    // The size limits are checked directly as well: 150 gives the minimum tile width, a negative
    // width selects the unbounded tile width, and a factor of 1.5 gives the maximum strip height.
    EXPECT_EQ(ChatProjectFilesPanel::compactTileWidth(150), ChatProjectFilesPanel::kCompactTileMin);
    EXPECT_EQ(ChatProjectFilesPanel::compactTileWidth(-1), ChatProjectFilesPanel::kCompactTileUnbounded);
    EXPECT_EQ(ChatProjectFilesPanel::stripHeight(1.5), ChatProjectFilesPanel::kStripMaxHeight);
}

TEST_F(ProjectFilesPanelTest, EveryActionResolvesTheFileFirstAndActsOnTheCanonicalPath)
{
    auto* panel = new ChatProjectFilesPanel(&actions, false, {});
    ThemedPlacement placed(panel, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    // The recorded paths are the model's; only the resolved ones are acted on.
    panel->setFiles({artifact(QStringLiteral("pdf"), QStringLiteral("../elsewhere/季度报告.pdf"), 10),
        artifact(QStringLiteral("md"), QStringLiteral("notes.md"), 10)});
    // Fires a menu entry by its object name without opening the menu. The action only starts here,
    // so each call is followed by a wait for its effect.
    const auto trigger = [&](const QString& id, const char* action) {
        tileOf(panel, id)->menu()->findChild<QAction*>(QString::fromLatin1(action))->trigger();
    };

    resolvesTo(notes);
    trigger(QStringLiteral("md"), "session_file_open");
    ASSERT_TRUE(pumpUntil([&] { return previews.size() == 1; }));
    // The preview receives the resolved path, not the relative notes.md that was recorded.
    EXPECT_EQ(previews[0].openPath(), notes);
    EXPECT_EQ(previews[0].openDirPath(), dir.path());
    EXPECT_TRUE(previews[0].exists);

    resolvesTo(report);
    trigger(QStringLiteral("pdf"), "session_file_reveal");
    // Meant for the directory action below. It queues behind the report's answer, which the reveal
    // takes, so the two cannot be swapped.
    resolvesTo(QFileInfo(dir.path()).canonicalFilePath());
    ASSERT_TRUE(pumpUntil([&] { return recorder.calls->size() == 1; }));
    trigger(QStringLiteral("pdf"), "session_file_open_directory");
    ASSERT_TRUE(pumpUntil([&] { return recorder.calls->size() == 2; }));
    EXPECT_EQ(*recorder.calls, (QStringList{QStringLiteral("reveal ") + report,
                                   QStringLiteral("launch ") + QUrl::fromLocalFile(QFileInfo(dir.path()).canonicalFilePath()).toString()}));

    // The system cannot open it: the file URL is the second attempt.
    *recorder.filesOpen = false;
    // The opener handed out earlier shares the filesOpen flag, so changing it now affects the
    // service already built. The click first records a failed open, then the same path goes out as
    // a file URL.
    resolvesTo(report);
    QTest::mouseClick(tileOf(panel, QStringLiteral("pdf")), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return launched.size() == 1; }));
    // The last recorded call is still the failed open, because the second attempt goes through the
    // launch callback of the actions and not through the recorder.
    EXPECT_EQ(recorder.calls->last(), QStringLiteral("open ") + report);
    EXPECT_EQ(launched[0], QUrl::fromLocalFile(report).toString());

    resolvesTo(report);
    trigger(QStringLiteral("pdf"), "session_file_copy_path");
    ASSERT_TRUE(pumpUntil([&] { return QGuiApplication::clipboard()->text() == report; }));

    // The node agent answers a link instead of the file itself: nothing is opened.
    const QString link = QFileInfo(dir.path()).canonicalFilePath() + QStringLiteral("/link.md");
    ASSERT_TRUE(QFile::link(notes, link));
    resolvesTo(link);
    const auto before = recorder.calls->size();
    // The task is awaited instead of triggered from the menu, so it has ended when the counts are
    // compared. The one preview is the earlier one of notes.md; a link's path differs from its
    // canonical path, which here is notes.
    testing::waitForTask(actions.open(tileOf(panel, QStringLiteral("md"))->artifact()));
    EXPECT_EQ(previews.size(), 1);
    EXPECT_EQ(recorder.calls->size(), before);
}

TEST_F(ProjectFilesPanelTest, AFileWithoutAnIdOffersNoActionsAndIgnoresTaps)
{
    auto* panel = new ChatProjectFilesPanel(&actions, false, {});
    ThemedPlacement placed(panel, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    panel->setFiles({artifact({}, QStringLiteral("notes.md"), 10)});
    // The access request names a file by its artifact id, so without one there is nothing to
    // resolve, even though notes.md exists on disk.
    SessionFileTile* tile = tileOf(panel, {});
    ASSERT_NE(tile, nullptr);
    for (QAction* action : tile->menu()->actions())
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    QTest::mouseClick(tile, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(previews.isEmpty());
    EXPECT_TRUE(recorder.calls->isEmpty());
}

TEST_F(ProjectFilesPanelTest, TheButtonCountsTheFilesTogglesThePanelAndClosesItForAChatWithoutFiles)
{
    auto* button = new ChatProjectFilesButton(container, false);
    ThemedPlacement placed(button, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    auto& visible = container.read(chatProjectFilesVisibleProvider);
    EXPECT_FALSE(button->button()->isEnabled());
    EXPECT_EQ(button->button()->toolTip(), tolvane::tr(QStringLiteral("llm.session_files.empty")));

    // The first two artifacts share the path out/a.pdf and count as one file, so three artifacts
    // give a count of 2.
    showConversation({artifact(QStringLiteral("a1"), QStringLiteral("out/a.pdf"), 1),
        artifact(QStringLiteral("a2"), QStringLiteral("out/a.pdf"), 2), artifact(QStringLiteral("a3"), QStringLiteral("b.md"), 3)});
    ASSERT_TRUE(pumpUntil([&] { return button->fileCount() == 2; }));
    EXPECT_TRUE(button->showsBadgeLabel());
    EXPECT_EQ(button->button()->toolTip(), tolvane::tr(QStringLiteral("llm.session_files.show")));
    button->button()->click();
    EXPECT_TRUE(visible.state());
    EXPECT_EQ(button->button()->toolTip(), tolvane::tr(QStringLiteral("llm.session_files.hide")));

    // Another thread without files: the flag clears itself a turn later.
    container.read(conversationScopeProvider).setState(MessageListScope{QStringLiteral("p1"), QStringLiteral("t2")});
    // Both conditions are awaited together, since the count reaches zero before the flag is
    // cleared. Thread t2 has no history in the backend.
    ASSERT_TRUE(pumpUntil([&] { return button->fileCount() == 0 && !visible.state(); }));
    EXPECT_FALSE(button->button()->isEnabled());
    EXPECT_FALSE(button->showsBadgeLabel());
}

TEST_F(ProjectFilesPanelTest, TheDemoRunsFilesResolveToRealFilesThePanelCanOpen)
{
    DemoRunFiles demo(dir.filePath(QStringLiteral("demo")).toStdString());
    const llm::RunEvent event = demo.artifactEvent();
    ASSERT_EQ(event.artifacts_size(), 2);
    llm::ResolveRunArtifactAccessRequest request;
    request.set_artifact_id(event.artifacts(0).artifact_id());
    request.set_target(llm::RUN_ARTIFACT_ACCESS_TARGET_FILE);
    llm::ResolveRunArtifactAccessResponse reply;
    ASSERT_TRUE(demo.resolve(request, &reply).ok());
    // The answer made by the demo files is passed on unchanged, so the actions must accept the
    // very path the demo run reports.
    runs.artifactAccess.push(UnaryReply<llm::ResolveRunArtifactAccessResponse>::success(reply));

    // This local hides the fixture's report path, which plays no part in this test.
    ArtifactInfo report = artifact(QString::fromStdString(event.artifacts(0).artifact_id()),
        QString::fromStdString(event.artifacts(0).path()), event.artifacts(0).size_bytes());
    testing::waitForTask(actions.open(report));
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0].openPath().toStdString(), demo.reportPath().string());
    // The request is reused with only the id changed, so the refusal can come from nothing else.
    request.set_artifact_id("unknown");
    EXPECT_FALSE(demo.resolve(request, &reply).ok());
}

} // namespace
} // namespace tolvane::test
