// The chat page as the user sees it against the demo's node agent at a desktop width: a new task's
// question that asks for approval waits with the approval beside the conversation and its answer
// saying it waits, then, decided from the run workspace or stopped from the composer, ends
// completed with its search counted or cancelled with the notice of why, and no longer waits.
// Screenshots of the states. A new task opens in its composer. A longer walk beside the app's
// sidebar ends with the sidebar collapsed: the run workspace comes in beside the conversation,
// expanded, and the composer's goal control lives through every width on the way.

#include "demo_chat_screen.h"

namespace tolvane::test {
namespace {

TEST_F(DemoChatScreen, AWaitingRunShowsItsApprovalBesideTheConversationAndHowItEnded)
{
    test::allowShownData({QStringLiteral("新任务")});
    struct Case {
        const char* project;
        const char* decision;
        MessageStatus ended;
        int tools;
    };
    // "stop": the composer's red stop button while the run waits, as a user ends it without deciding.
    for (const Case& c : {Case{"demo-site", "approve", MessageStatus::completed, 1},
             Case{"demo-project", "reject", MessageStatus::cancelled, 0},
             Case{"demo-project", "stop", MessageStatus::cancelled, 0}}) {
        SCOPED_TRACE(c.decision);
        openNewTask(c.project, {1440, 900});
        std::vector<RunSkillSecretInput> secrets;
        QCoro::Task<MessageSendOutcome> sending =
            list().sendMessage(QStringLiteral("请帮我整理一份项目周报，需要时请求审批"), {}, secrets);

        // Waiting: the approval stands in the run workspace beside the conversation.
        ASSERT_TRUE(pumpUntil([&] {
            const std::optional<ChatMessage> waiting = answer();
            return waiting && waiting->status == MessageStatus::awaitingApproval;
        }));
        const std::vector<RunApproval> pending = waitForTask(service.approvals().listPendingRunApprovals(c.project));
        ASSERT_EQ(pending.size(), 1u);
        const QString approvalKey = MCPDebugKeys::llmRunApproval(pending[0].approvalId);
        ASSERT_TRUE(pumpUntil([&] { return page()->runWorkspace()->findChild<QWidget*>(approvalKey) != nullptr; }));
        EXPECT_TRUE(page()->runWorkspace()->isVisibleTo(page())) << "beside the conversation, not in a sheet";
        EXPECT_FALSE(page()->runWorkspaceSheet()->isOpen());
        QStringList panel = textsIn(page()->runWorkspace());
        EXPECT_TRUE(panel.contains(chip("llm.run_workspace.pending", "待处理", 1))) << panel.join(u'|').toStdString();
        EXPECT_TRUE(panel.contains(chip("llm.run_workspace.tools", "工具", 0))) << "nothing searched before the approval";
        EXPECT_TRUE(list().isGenerating());
        // The answer says it waits; the workspace beside it needs no way there.
        ASSERT_TRUE(pumpUntil([&] { return waitingLine() != nullptr; }));
        EXPECT_EQ(waitingLine()->text(), tolvane::tr(QStringLiteral("llm.run_plan.status.waiting_approval"), QStringLiteral("等待批准")));
        EXPECT_EQ(waitingLineOpener(), nullptr);
        if (std::string_view(c.decision) == "approve")
            snapshot("waiting");

        // Decided from the tile, or stopped from the composer.
        const bool stopped = std::string_view(c.decision) == "stop";
        const QString decisionKey = MCPDebugKeys::llmRunApprovalDecision(pending[0].approvalId,
            QString::fromLatin1(stopped ? "reject" : c.decision));
        auto* composer = qobject_cast<ChatInput*>(page()->composer());
        ASSERT_TRUE(composer);
        QAbstractButton* button = stopped ? composer->findChild<SendStopButton*>()->stopButton()
                                          : page()->runWorkspace()->findChild<QAbstractButton*>(decisionKey);
        ASSERT_TRUE(button) << decisionKey.toStdString();
        // Every decision lies whole inside its tile, however narrow the side panel is.
        const auto* tile = page()->runWorkspace()->findChild<QWidget*>(approvalKey);
        for (const char* word : {"reject", "auto_approve", "approve"}) {
            const auto* shown = tile->findChild<QAbstractButton*>(
                MCPDebugKeys::llmRunApprovalDecision(pending[0].approvalId, QString::fromLatin1(word)));
            ASSERT_TRUE(shown) << word;
            EXPECT_TRUE(tile->rect().contains(QRect(shown->mapTo(tile, QPoint(0, 0)), shown->size())))
                << word << " is cut off";
        }
        button->click();
        ASSERT_TRUE(pumpUntil([&] { return sending.isReady(); }));
        const std::optional<ChatMessage> ended = answer();
        ASSERT_TRUE(ended);
        EXPECT_EQ(ended->status, c.ended);
        ASSERT_TRUE(pumpUntil([&] { return waitingLine() == nullptr; })) << "decided, the answer waits no more";

        // The workspace reloads once the run has ended: no approval pends, the search is counted.
        ASSERT_TRUE(pumpUntil([&] {
            return textsIn(page()->runWorkspace()).contains(chip("llm.run_workspace.pending", "待处理", 0));
        }));
        panel = textsIn(page()->runWorkspace());
        EXPECT_TRUE(panel.contains(chip("llm.run_workspace.tools", "工具", c.tools))) << panel.join(u'|').toStdString();
        const QStringList conversation = textsIn(page());
        if (stopped) {
            EXPECT_TRUE(conversation.contains(tolvane::tr(QStringLiteral("llm.run.cancelled.user_requested"),
                QStringLiteral("Run stopped by the user"))))
                << conversation.join(u'|').toStdString();
        } else if (c.ended == MessageStatus::cancelled) {
            EXPECT_TRUE(conversation.contains(tolvane::tr(QStringLiteral("llm.run.cancelled.approval_rejected"),
                QStringLiteral("Run stopped because an action was rejected"))))
                << conversation.join(u'|').toStdString();
        }
        snapshot(stopped ? "stopped" : c.ended == MessageStatus::cancelled ? "rejected" : "approved");
    }
}

// A new task opens with the focus in its composer, wherever the press that made it left the focus;
// an attempt that opened no other conversation (declined, failed) leaves the focus where it was.
TEST_F(DemoChatScreen, ANewTaskOpensWithTheFocusInItsComposer)
{
    test::allowShownData({QStringLiteral("新任务")});
    openNewTask("demo-site", {1440, 900});
    ASSERT_TRUE(QTest::qWaitForWindowActive(page()->window()));
    auto* composer = qobject_cast<ChatInput*>(page()->composer());
    ASSERT_TRUE(composer);
    QWidget* pressed = page()->toolbar()->sidebarToggle();
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "a task made" : "nothing made");
        pressed->setFocus();
        ASSERT_TRUE(pressed->hasFocus());
        const auto making = [&]() -> QCoro::Task<void> {
            if (!opened)
                co_return;
            QCoro::Task<llm::Thread> creating =
                service.threads().createUserThread("demo-site", "create-next", QStringLiteral("新任务"));
            const llm::Thread created = co_await std::move(creating);
            ChatProject project = *scope->read(currentProjectProvider).project();
            project.threadId = QString::fromStdString(created.thread_id());
            scope->read(currentProjectProvider).setProject(project);
        };
        waitForTask(page()->composeAfter(making()));
        EXPECT_EQ(QApplication::focusWidget(), opened ? static_cast<QWidget*>(composer->textField()) : pressed);
    }
}

// The app's window at 1440 wide with its own sidebar open leaves the page too narrow for the run
// workspace beside the conversation, so it opens as a sheet. A run approved and one rejected in
// the sheet, the sheet shrunk by its chevron to a strip, then a task of another project sent and
// the app's sidebar collapsed: the page widens step by step, as the sidebar animates, until the
// run workspace stands beside the conversation, expanded with the approval the task waits for.
// Every widget shown or hidden on the way is still alive, and the panel shows the new task's run.
TEST_F(DemoChatScreen, TheRunWorkspaceMovesFromItsSheetBesideTheConversationWhenTheAppSidebarCollapses)
{
    test::allowShownData({QStringLiteral("新任务")});
    constexpr int kNavigationExpanded = 244, kNavigationCollapsed = 80;
    openNewTask("demo-site", {1440, 900}, kNavigationExpanded);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page()->window()));
    std::vector<RunSkillSecretInput> secrets;
    const auto ended = [&](const QCoro::Task<MessageSendOutcome>& sending) {
        return pumpUntil([&] { return sending.isReady() && !list().isGenerating(); });
    };
    const auto waitingForApproval = [&] {
        return pumpUntil([&] {
            const std::optional<ChatMessage> waiting = answer();
            return waiting && waiting->status == MessageStatus::awaitingApproval;
        });
    };
    auto* open = page()->findChild<QToolButton*>(QStringLiteral("llm_open_run_workspace"));
    ChatPageOverlay* sheet = page()->runWorkspaceSheet();
    QWidget* panel = page()->runWorkspace();

    // A plain question, its answer regenerated.
    QCoro::Task<MessageSendOutcome> first = list().sendMessage(QStringLiteral("你好"), {}, secrets);
    ASSERT_TRUE(ended(first));
    QToolButton* regenerate = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        const QList<QToolButton*> buttons = page()->findChildren<QToolButton*>(QStringLiteral("message_regenerate"));
        regenerate = buttons.isEmpty() ? nullptr : buttons.last();
        return regenerate && regenerate->isVisibleTo(page());
    }));
    const QString answered = answer()->id;
    ASSERT_TRUE(clickWhereShown(regenerate));
    ASSERT_TRUE(pumpUntil([&] { return answer() && answer()->id != answered && !list().isGenerating(); }));

    // Approved, then rejected, each from the sheet the toolbar opens.
    struct Decision {
        const char* word;
        MessageStatus ended;
    };
    for (const Decision& d : {Decision{"approve", MessageStatus::completed}, Decision{"reject", MessageStatus::cancelled}}) {
        SCOPED_TRACE(d.word);
        QCoro::Task<MessageSendOutcome> sending =
            list().sendMessage(QStringLiteral("请帮我整理一份项目周报，需要时请求审批"), {}, secrets);
        ASSERT_TRUE(waitingForApproval());
        const std::vector<RunApproval> pending = waitForTask(service.approvals().listPendingRunApprovals("demo-site"));
        ASSERT_EQ(pending.size(), 1u);
        if (!sheet->isOpen()) {
            ASSERT_TRUE(pumpUntil([&] { return open && open->isVisibleTo(page()); }));
            ASSERT_TRUE(clickWhereShown(open));
        }
        ASSERT_TRUE(sheet->isOpen()) << "the page is too narrow for the workspace beside the conversation";
        const QString decisionKey = MCPDebugKeys::llmRunApprovalDecision(pending[0].approvalId, QString::fromLatin1(d.word));
        QAbstractButton* button = nullptr;
        ASSERT_TRUE(pumpUntil([&] {
            button = panel->findChild<QAbstractButton*>(decisionKey);
            return button && button->isVisible();
        }));
        ASSERT_TRUE(clickWhereShown(button));
        ASSERT_TRUE(ended(sending));
        EXPECT_EQ(answer()->status, d.ended);
    }

    // The chevron shrinks the sheet to a strip above the composer, which stays open.
    ASSERT_TRUE(sheet->isOpen());
    const auto collapseButton = [&] { return shownIn<QToolButton>(panel, QStringLiteral("llm-run-workspace-collapse")); };
    ASSERT_TRUE(pumpUntil([&] { return collapseButton() && collapseButton()->isVisible(); }));
    ASSERT_TRUE(clickWhereShown(collapseButton()));
    ASSERT_TRUE(pumpUntil([&] { return sheet->isStrip() && panel->height() < 100; })) << panel->height();

    // The agent project's task, sent; the app's sidebar collapses while it runs.
    ProjectListNotifier& projectList = scope->read(projectListProvider);
    const ChatProject* agent = projectList.findProject(QString::fromLatin1(kDemoAgentProjectId));
    ASSERT_TRUE(agent);
    ChatProject task = *agent;
    task.threadId = QString::fromLatin1(kDemoAgentThreadId);
    scope->read(currentProjectProvider).setProject(task);
    ASSERT_TRUE(pumpUntil([&] {
        return list().boundScope().has_value() && list().state().hasValue()
            && scope->read(currentProjectProvider).project()
            && scope->read(currentProjectProvider).project()->threadId == task.threadId;
    }));
    QCoro::Task<MessageSendOutcome> summary = list().sendMessage(QStringLiteral("Summarize the materials."), {}, secrets);
    // However the checks below end, the run stops before the secrets it reads go out of scope.
    const auto stopRun = qScopeGuard([&] {
        if (!summary.isReady()) {
            waitForTask(list().cancelGeneration());
            EXPECT_TRUE(pumpUntil([&] { return summary.isReady(); }));
        }
    });
    ASSERT_TRUE(pumpUntil([&] { return list().isGenerating(); }));
    // The agent task's composer carries the goal control, which lives through every width.
    auto* contextBar = page()->findChild<ComposerContextBar*>();
    ASSERT_TRUE(contextBar);
    ASSERT_TRUE(pumpUntil([&] { return contextBar->goalControl() && contextBar->goalControl()->isVisible(); }));
    const QPointer<GoalComposerControl> goal = contextBar->goalControl();
    // The run's workspace has what it shows, the approval the run waits for, before the sidebar
    // moves: the page then lays each width of the sweep out as it stays. Swept while the run's
    // views still loaded, a loaded machine brought the panel in only after the sweep, at a width
    // where the composer keeps its wide form, and the compact form was never taken.
    ASSERT_TRUE(pumpUntil([&] {
        return showsRunWorkspace(scope->read(runWorkspaceActivityProvider).state())
            && panel->findChild<RunWorkspaceApprovalTile*>() != nullptr;
    })) << "the task's run waits for its approval";
    bool narrowed = false;
    for (int width = kNavigationExpanded; width >= kNavigationCollapsed; width -= 8) {
        navigation_->setFixedWidth(width);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        narrowed = narrowed || contextBar->isCompact();
    }
    navigation_->setFixedWidth(kNavigationCollapsed);
    // The panel may arrive only once the loop has taken every resize (a loaded machine): the
    // composer's compact form is looked for until then too.
    ASSERT_TRUE(pumpUntil([&] {
        narrowed = narrowed || contextBar->isCompact();
        return panel->isVisibleTo(page());
    })) << "beside the conversation once the page is wide enough";
    EXPECT_FALSE(sheet->isOpen());
    // It comes expanded: the approval the task's run waits for is in sight, not a header alone.
    ASSERT_TRUE(pumpUntil([&] {
        narrowed = narrowed || contextBar->isCompact();
        return collapseButton() && shownIn<RunWorkspaceApprovalTile>(panel);
    })) << "a collapsed column while an approval waits";
    EXPECT_EQ(collapseButton()->toolTip(), tolvane::tr(QStringLiteral("common.collapse"), QStringLiteral("收起")));
    EXPECT_TRUE(narrowed) << "the run workspace's arrival narrows the composer to its compact form on the way";
    EXPECT_EQ(contextBar->goalControl(), goal.data()) << "the goal control is kept across the composer's forms";
    ASSERT_TRUE(goal);
    EXPECT_TRUE(goal->isVisible());
    EXPECT_EQ(goal->compact(), contextBar->isCompact());
    snapshot("sidebar_collapsed");
}

}  // namespace
}  // namespace tolvane::test
