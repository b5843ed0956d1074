// The chat page on a narrow window against the demo's node agent: the run workspace is a sheet,
// opened from the waiting answer or the toolbar, that its chevron shrinks to a strip above the
// composer and Escape closes; behind its scrim it holds Tab and gives the focus back to its
// button; and a narrow page taken down with its window builds nothing more.

#include "demo_chat_screen.h"

namespace tolvane::test {
namespace {

// On a narrow page the run workspace is a sheet over the conversation. Its chevron collapses the
// panel to its header and the sheet to a strip above the composer, without a scrim: the
// conversation and the composer take clicks and keys meanwhile. The toolbar's button brings the
// whole sheet back, as does the chevron; Escape closes the sheet wherever the focus is, and a sheet
// opened again comes expanded. While the run waits for the approval nothing turns in the composer.
TEST_F(DemoChatScreen, TheRunWorkspaceSheetShrinksToAStripAboveTheComposerAndEscapeClosesItFromAnyFocus)
{
    test::allowShownData({QStringLiteral("新任务")});
    openNewTask("demo-site", {899, 800});
    ASSERT_TRUE(QTest::qWaitForWindowActive(page()->window()));
    std::vector<RunSkillSecretInput> secrets;
    QCoro::Task<MessageSendOutcome> sending = list().sendMessage(QStringLiteral("请帮我整理一份项目周报，需要时请求审批"), {}, secrets);
    ASSERT_TRUE(pumpUntil([&] {
        const std::optional<ChatMessage> waiting = answer();
        return waiting && waiting->status == MessageStatus::awaitingApproval;
    }));
    auto* open = page()->findChild<QToolButton*>(QStringLiteral("llm_open_run_workspace"));
    ASSERT_TRUE(pumpUntil([&] { return open && open->isVisibleTo(page()); }));
    ChatPageOverlay* sheet = page()->runWorkspaceSheet();
    QWidget* panel = page()->runWorkspace();
    auto* composer = qobject_cast<ChatInput*>(page()->composer());
    ASSERT_TRUE(composer);
    QTextEdit* field = composer->textField();

    // A run waiting for the user turns no spinner in the composer; a still mark stands there.
    ASSERT_TRUE(pumpUntil([&] {
        const auto* mark = composer->findChild<QLabel*>(QStringLiteral("chat_input_waiting_mark"));
        return mark && mark->isVisible();
    }));
    for (const CircularProgress* spinner : page()->findChildren<CircularProgress*>())
        EXPECT_NE(spinner->animation().state(), QAbstractAnimation::Running) << "a spinner turns while the run waits";

    // The waiting answer leads to the workspace that the narrow page keeps out of sight.
    ASSERT_TRUE(pumpUntil([&] { return waitingLineOpener() != nullptr; }));
    EXPECT_EQ(waitingLine()->text(), tolvane::tr(QStringLiteral("llm.run_plan.status.waiting_approval"), QStringLiteral("等待批准")));
    waitingLineOpener()->click();
    ASSERT_TRUE(sheet->isOpen());
    EXPECT_TRUE(panel->isVisibleTo(page()));
    snapshot("sheet_from_waiting_answer");
    sheet->close();
    ASSERT_FALSE(sheet->isOpen());
    const auto collapseButton = [&] { return shownIn<QToolButton>(panel, QStringLiteral("llm-run-workspace-collapse")); };
    const auto inPage = [&](const QWidget* widget) { return QRect(widget->mapTo(page(), QPoint(0, 0)), widget->size()); };

    open->click();
    ASSERT_TRUE(sheet->isOpen());
    ASSERT_TRUE(pumpUntil([&] { return collapseButton() != nullptr; }));
    const int openHeight = panel->height();
    EXPECT_GT(openHeight, page()->height() / 2);
    EXPECT_FALSE(reachable(field->viewport())) << "the whole sheet lies over the composer";

    const auto collapseToTheStrip = [&] {
        ASSERT_TRUE(clickWhereShown(collapseButton()));
        ASSERT_TRUE(pumpUntil([&] { return sheet->isStrip() && panel->height() < 100; })) << panel->height();
        EXPECT_TRUE(sheet->isOpen());
        EXPECT_EQ(collapseButton()->toolTip(), tolvane::tr(QStringLiteral("common.expand"), QStringLiteral("展开")));
        // Right above the composer, and nothing else of the page under the layer: no scrim.
        EXPECT_EQ(inPage(panel).bottom() + 1, inPage(composer).top());
        EXPECT_EQ(inPage(sheet), inPage(panel));
        EXPECT_FALSE(inPage(sheet).intersects(inPage(page()->messageList())));
        EXPECT_TRUE(reachable(field->viewport())) << "something lies over the composer's field";
        EXPECT_TRUE(reachable(page()->messageList()));
        EXPECT_TRUE(reachable(collapseButton()));
    };
    collapseToTheStrip();
    snapshot("sheet_collapsed");

    // The composer takes a click and the keys that follow; as it grows with the lines, the strip
    // keeps right above it.
    ASSERT_TRUE(clickWhereShown(field->viewport()));
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("more detail"));
    EXPECT_EQ(field->toPlainText(), QStringLiteral("more detail"));
    const int composerTop = inPage(composer).top();
    for (int line = 0; line < 3; ++line) {
        QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(field, QStringLiteral("line"));
    }
    ASSERT_TRUE(pumpUntil([&] { return inPage(composer).top() < composerTop; })) << "the composer did not grow";
    EXPECT_TRUE(pumpUntil([&] { return inPage(panel).bottom() + 1 == inPage(composer).top(); }))
        << inPage(panel).bottom() << " over " << inPage(composer).top();
    EXPECT_TRUE(reachable(field->viewport()));
    field->clear();

    // The chevron brings the whole sheet back, and so does the toolbar's button, which the strip
    // leaves in reach.
    ASSERT_TRUE(clickWhereShown(collapseButton()));
    ASSERT_TRUE(pumpUntil([&] { return panel->height() == openHeight; })) << panel->height();
    EXPECT_FALSE(sheet->isStrip());
    collapseToTheStrip();
    ASSERT_TRUE(reachable(open));
    ASSERT_TRUE(clickWhereShown(open));
    ASSERT_TRUE(pumpUntil([&] { return sheet->isOpen() && panel->height() == openHeight; })) << panel->height();
    EXPECT_EQ(collapseButton()->toolTip(), tolvane::tr(QStringLiteral("common.collapse"), QStringLiteral("收起")));

    // Escape from the composer closes the strip; opened again, the sheet is whole.
    collapseToTheStrip();
    ASSERT_TRUE(clickWhereShown(field->viewport()));
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(sheet->isOpen());
    EXPECT_FALSE(panel->isVisibleTo(page())) << "back in its side frame, which a narrow page hides";
    EXPECT_FALSE(page()->findChild<QWidget*>(QStringLiteral("llm_run_workspace_strip_slot"))->isVisible())
        << "the composer takes back the strip's room";
    open->click();
    ASSERT_TRUE(pumpUntil([&] { return panel->height() == openHeight; })) << panel->height();
    EXPECT_FALSE(sheet->isStrip());

    // The clicked chevron went with the rebuild: Escape closes the sheet from outside it as well.
    page()->composer()->setFocus();
    ASSERT_TRUE(pumpUntil([&] { return QApplication::focusWidget() && !sheet->isAncestorOf(QApplication::focusWidget()); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(sheet->isOpen());
    waitForTask(list().cancelGeneration());
    ASSERT_TRUE(pumpUntil([&] { return sending.isReady(); }));
}

// The sheet behind its scrim holds the keyboard as a dialog does: Tab goes round its own controls
// (it walked some forty covered ones of the task list and the conversation first, the ring out of
// sight), and Escape gives the focus back to the toolbar button that opened it.
TEST_F(DemoChatScreen, TheRunWorkspaceSheetHoldsTabAndGivesTheFocusBackToItsButton)
{
    installOpeningControlWatch();
    test::allowShownData({QStringLiteral("新任务")});
    openNewTask("demo-site", {899, 800});
    ASSERT_TRUE(QTest::qWaitForWindowActive(page()->window()));
    std::vector<RunSkillSecretInput> secrets;
    QCoro::Task<MessageSendOutcome> sending = list().sendMessage(QStringLiteral("请帮我整理一份项目周报，需要时请求审批"), {}, secrets);
    ASSERT_TRUE(pumpUntil([&] {
        const std::optional<ChatMessage> waiting = answer();
        return waiting && waiting->status == MessageStatus::awaitingApproval;
    }));
    auto* open = page()->findChild<QToolButton*>(QStringLiteral("llm_open_run_workspace"));
    ASSERT_TRUE(pumpUntil([&] { return open && open->isVisibleTo(page()); }));
    ChatPageOverlay* sheet = page()->runWorkspaceSheet();
    page()->composer()->setFocus();
    QTest::mouseClick(open, Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return sheet->isOpen() && !sheet->isStrip(); }));
    QStringList outside;
    for (int i = 0; i < 60; ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        if (!sheet->isAncestorOf(focus))
            outside << describeFocus(focus);
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    EXPECT_EQ(outside.join(u'|').toStdString(), "") << "Tab left the sheet";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(sheet->isOpen());
    EXPECT_EQ(QApplication::focusWidget(), open) << "the focus is back on the button that opened the sheet";
    waitForTask(list().cancelGeneration());
    ASSERT_TRUE(pumpUntil([&] { return sending.isReady(); }));
}

// A narrow page taken down with its window while an answer leads to the hidden run workspace
// builds nothing more on its way out: answers built again under a window being destroyed took the
// app down on quitting.
TEST_F(DemoChatScreen, ANarrowPageTakenDownWithItsWindowBuildsNothingMore)
{
    test::allowShownData({QStringLiteral("新任务")});
    openNewTask("demo-site", {899, 800});
    std::vector<RunSkillSecretInput> secrets;
    QCoro::Task<MessageSendOutcome> sending = list().sendMessage(QStringLiteral("请帮我整理一份项目周报，需要时请求审批"), {}, secrets);
    ASSERT_TRUE(pumpUntil([&] { return waitingLineOpener() != nullptr; }));
    ASSERT_TRUE(scope->read(runWorkspaceOpenerProvider).canOpen());

    WidgetsAdded added;
    placed.reset();
    EXPECT_EQ(added.count, 0) << "widgets built while the page was taken down";

    waitForTask(list().cancelGeneration());
    ASSERT_TRUE(pumpUntil([&] { return sending.isReady(); }));
}

}  // namespace
}  // namespace tolvane::test
