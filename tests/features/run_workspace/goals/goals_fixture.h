/*
 * Runs goal and guidance tests against a gateway that lives in memory: the container hands out the
 * scripted gateway in place of the real one, so what a view does ends up in the gateway's record
 * vectors. Answers come back from the scripted goals or as exceptions, chosen by flags a test sets
 * before acting. Feedback published in the container is sorted into errors and infos, which tests
 * wait on to know that a flow has ended. Dialogs are found by searching the themed window, since
 * the code under test opens them itself.
 */
#pragma once

// A scripted goal gateway, a provider scope that reaches it, the feedback published so far, and a
// themed window to open the views and dialogs in.

#include "features/run_workspace/state/goal_selection.h"

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/operations/goal_gateway.h"
#include "features/chat/operations/llm_goal_service.h"
#include "features/chat/projects/project_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/themed_placement.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

namespace tolvane::test {

// Holds a call back until the test opens it.
class AsyncGate : public QObject {
    Q_OBJECT
public:
    bool closed = false;
    // The flag is cleared before the signal goes out, so code resumed by the signal already finds
    // the gate open and can pass it again.
    void open()
    {
        closed = false;
        emit opened();
    }
    // An open gate lets the caller through without suspending. A closed one suspends it until
    // opened is emitted, which needs no running timer or thread, just the test's call to open().
    QCoro::Task<void> pass()
    {
        if (closed) {
            auto opening = qCoro(this, &AsyncGate::opened);
            co_await std::move(opening);
        }
    }
signals:
    void opened();
};

class ScriptedGoalGateway : public GoalGateway {
public:
    std::vector<GoalRuntime> goals;
    int listCalls = 0;
    bool failList = false;
    // Makes create, update and status changes throw before they record anything, so the vectors
    // below hold accepted calls only.
    bool failChanges = false;
    AsyncGate listGate;

    std::vector<std::pair<std::string, GoalDraft>> created;
    std::vector<std::tuple<GoalRuntime, GoalDraft, bool>> updated;
    std::vector<std::tuple<GoalRuntime, GoalRuntimeStatus, std::optional<GoalCompletion>>> statusChanges;

    // The call is counted before the gate, so held and refused calls count too. The failure flag
    // and the goals are read after the gate, which lets a test change both while the call is
    // waiting.
    QCoro::Task<std::vector<GoalRuntime>> listGoals(std::string) override
    {
        ++listCalls;
        QCoro::Task<void> waiting = listGate.pass();
        co_await waiting;
        if (failList)
            throw std::runtime_error("goal list refused");
        co_return goals;
    }
    QCoro::Task<GoalRuntime> createGoal(std::string projectId, GoalDraft draft) override
    {
        if (failChanges)
            throw std::runtime_error("create refused");
        created.emplace_back(projectId, draft);
        // The new goal is returned but not added to goals, so a later listing does not contain it
        // unless the test puts it there.
        GoalRuntime goal;
        goal.goalId = QStringLiteral("g-new");
        goal.objective = draft.objective;
        goal.status = GoalRuntimeStatus::active;
        co_return goal;
    }
    QCoro::Task<GoalRuntime> updateGoal(GoalRuntime goal, GoalDraft draft, bool unattended) override
    {
        if (failChanges)
            throw std::runtime_error("update refused");
        updated.emplace_back(goal, draft, unattended);
        co_return goal;
    }
    QCoro::Task<GoalRuntime> setGoalStatus(GoalRuntime goal, GoalRuntimeStatus status,
        std::optional<GoalCompletion> completion) override
    {
        if (failChanges)
            throw std::runtime_error("status refused");
        // Recorded before the new status is assigned, so the stored goal shows the status it had
        // when the call came in and the second element shows the requested one.
        statusChanges.emplace_back(goal, status, completion);
        goal.status = status;
        co_return goal;
    }
};

// The goal belongs to "p1", the id tests also pass to setProject. The id is appended to the
// objective so that several goals stay distinguishable in the selector.
inline GoalRuntime goalOf(const QString& id, GoalRuntimeStatus status, const QString& activeRunId = {})
{
    GoalRuntime goal;
    goal.goalId = id;
    goal.projectId = QStringLiteral("p1");
    goal.objective = QStringLiteral("整理第三季度销售数据 ") + id;
    goal.status = status;
    goal.activeRunId = activeRunId;
    goal.priority = GoalRuntimePriority::normal;
    goal.permissionProfile.kind = GoalPermissionProfileKind::standard;
    return goal;
}

class GoalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Chinese table, as users see it: screenshots show texts, not keys.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        // Collects each published message as it arrives. An empty state is skipped, and everything
        // that is not an error lands in infos, whatever its severity.
        feedbackWatch = container.listen(appFeedbackProvider, nullptr, [this] {
            const auto& event = container.read(appFeedbackProvider).state();
            if (event)
                (event->severity == AppFeedbackSeverity::error ? errors : infos).append(event->message);
        });
    }

    // The table is global to the process, so it is reset here to keep it from leaking into tests
    // that run later.
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    void setProject(const QString& id)
    {
        ChatProject project;
        project.id = id;
        project.threadId = QStringLiteral("t1");
        container.read(currentProjectProvider).setProject(project);
    }

    // Polls until a visible dialog of the type exists below the window, as dialogs may open only
    // after some turns of the event loop. Hidden ones are passed over, and with several visible
    // the last one found wins. On timeout it records a failure and returns null, so callers that
    // go on to use the pointer check it first.
    template <class Dialog>
    Dialog* openDialog()
    {
        Dialog* found = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            for (Dialog* dialog : placed.view()->window()->findChildren<Dialog*>()) {
                if (dialog->isVisible())
                    found = dialog;
            }
            return found != nullptr;
        });
        EXPECT_TRUE(shown);
        return found;
    }

    QPushButton* button(QWidget* within, const QString& key) { return within->findChild<QPushButton*>(key); }

    // Saves the window beside the test binaries when their folder is known.
    void shoot(const QString& name)
    {
        // Lets pending layout and paint events run first, so the frame shows the latest state of
        // the widgets.
        QCoreApplication::processEvents();
        const QImage frame = placed.frame();
        EXPECT_FALSE(frame.isNull());
        const QString dir = qEnvironmentVariable("TOLVANE_TEST_BIN_DIR");
        if (!dir.isEmpty()) {
            EXPECT_TRUE(frame.save(QDir(dir).absoluteFilePath(QStringLiteral("../run_goals_%1.png").arg(name))));
        }
    }

    // Declaration order matters here: members are destroyed in reverse, so the container goes
    // before the gateway it points to, and the window and the subscription go before the container
    // and the lists the listener writes to.
    ScriptedGoalGateway gateway;
    ProviderContainer container{{goalGatewayProvider.overrideWithValue(&gateway)}};
    QStringList errors;
    QStringList infos;
    Subscription feedbackWatch;
    ThemedPlacement placed{new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)};
};

} // namespace tolvane::test
