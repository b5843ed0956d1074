// The sidebar sets its rows in place: a new task, a task read, another task chosen and a project
// folded and unfolded destroy no widget of the list; the rows of the tasks still listed stay the
// same widgets and show the new values.

#include "sidebar_fixture.h"

#include "tests/wiring/routed_pages/widget_churn.h"

#include "features/sidebar/presentation/task_sidebar_thread_row.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <functional>

namespace tolvane::test {
namespace {

// Looks at all children of that name, since a hidden one may come first. A part that is missing
// and a part that is hidden both count as not shown, whether or not the holder itself is on
// screen.
bool shownIn(const QWidget* holder, const QString& key)
{
    for (const QWidget* part : holder->findChildren<QWidget*>(key)) {
        if (part->isVisibleTo(holder)) {
            return true;
        }
    }
    return false;
}

// The steps run in order on one sidebar and build on each other: the task added by the first is
// still listed in the later ones. Each changes the model or a fold, has its widget changes
// counted, and is then checked.
TEST(SidebarInPlace, NoChangeOfTheTasksOrOfAFoldDestroysARow)
{
    SidebarFixture f(320);
    // Copied, because the first step overwrites `current` and still needs p1 as it was.
    const ChatProject p1 = *f.model.current;
    const ChatProject p2 = f.model.projects().value().at(1);
    const struct {
        const char* what;
        std::function<void()> change;
        // What the list shows after it.
        std::function<void()> check;
    } steps[] = {
        {"a new task in the first project, opened",
            [&] {
                const llm::Thread t4 = thread("t4", "p1", "Draft the letter");
                // The value is copied, edited and stored again as a whole, as the model's
                // AsyncValue is replaced and not edited in place.
                Threads tasks = f.model.tasks[QStringLiteral("p1")].value();
                tasks.insert(tasks.begin(), t4);
                f.model.tasks[QStringLiteral("p1")] = AsyncValue<Threads>::data(tasks);
                ThreadSidebarProjection projection = f.model.projectionValue.value();
                // The new task goes into the projection too, so the step has to make two rows for
                // t4: one under "recent" and one in p1's tree.
                projection.recent.insert(projection.recent.begin(), {p1, t4});
                f.model.projectionValue = AsyncValue<ThreadSidebarProjection>::data(projection);
                ChatProject opened = p1;
                // Moves the selection from t1 to t4 within the same project.
                opened.threadId = QStringLiteral("t4");
                f.model.current = opened;
                f.model.publish();
            },
            [&] {
                auto* made = static_cast<TaskSidebarThreadRow*>(f.taskRow(QStringLiteral("recent"), QStringLiteral("p1"), QStringLiteral("t4")));
                // ASSERT in a lambda leaves only that lambda, so the loop still goes on to the
                // later steps. The cast above is harmless on null, so a missing row is reported
                // here.
                ASSERT_NE(made, nullptr);
                EXPECT_TRUE(made->accessibleSelected());
                auto* pinned = static_cast<TaskSidebarThreadRow*>(f.taskRow(QStringLiteral("pinned"), QStringLiteral("p1"), QStringLiteral("t1")));
                ASSERT_NE(pinned, nullptr);
                EXPECT_FALSE(pinned->accessibleSelected()) << "the task left is no longer marked";
                EXPECT_NE(f.taskRow(QStringLiteral("project_p1"), QStringLiteral("p1"), QStringLiteral("t4")), nullptr);
            }},
        {"a task read",
            [&] {
                ThreadSidebarProjection projection = f.model.projectionValue.value();
                for (ThreadSidebarEntry& entry : projection.recent) {
                    // Found by id, not by position: the first step put t4 in front of t3.
                    if (entry.thread.thread_id() == "t3") {
                        // Only the projection's copy is marked read; the copy in p2's task list
                        // still has 3. The check therefore looks at the "recent" row.
                        entry.thread.set_unread_collaboration_count(0);
                    }
                }
                f.model.projectionValue = AsyncValue<ThreadSidebarProjection>::data(projection);
                f.model.publish();
            },
            [&] {
                QWidget* read = f.taskRow(QStringLiteral("recent"), QStringLiteral("p2"), QStringLiteral("t3"));
                ASSERT_NE(read, nullptr);
                EXPECT_FALSE(shownIn(read, QStringLiteral("task_sidebar_unread")));
                // The spoken name was written when the row had 3 unread, so a row kept in place
                // must write it again and not merely hide the badge.
                EXPECT_TRUE(read->accessibleName().contains(QStringLiteral("无未读"))) << read->accessibleName().toStdString();
            }},
        {"another project's task chosen",
            [&] {
                // p2 becomes the current project as well, so the selection crosses from one
                // project's tree to the other's.
                ChatProject chosen = p2;
                chosen.threadId = QStringLiteral("t3");
                f.model.current = chosen;
                f.model.publish();
            },
            [&] {
                auto* row = static_cast<TaskSidebarThreadRow*>(f.taskRow(QStringLiteral("project_p2"), QStringLiteral("p2"), QStringLiteral("t3")));
                ASSERT_NE(row, nullptr);
                EXPECT_TRUE(row->accessibleSelected());
            }},
        {"the first project folded",
            [&] { f.list->toggleProject(QStringLiteral("p1"), true); },
            [&] { EXPECT_EQ(f.taskRow(QStringLiteral("project_p1"), QStringLiteral("p1"), QStringLiteral("t2")), nullptr); }},
        {"the first project unfolded",
            [&] { f.list->toggleProject(QStringLiteral("p1"), false); },
            [&] { EXPECT_NE(f.taskRow(QStringLiteral("project_p1"), QStringLiteral("p1"), QStringLiteral("t2")), nullptr); }},
    };
    // The rows of tasks listed throughout, which every step keeps.
    const QPointer<QWidget> kept[] = {f.taskRow(QStringLiteral("pinned"), QStringLiteral("p1"), QStringLiteral("t1")),
        f.taskRow(QStringLiteral("recent"), QStringLiteral("p2"), QStringLiteral("t3")),
        f.taskRow(QStringLiteral("project_p1"), QStringLiteral("p1"), QStringLiteral("t2"))};
    // A row not found at the start would later look like one that was destroyed, so the two are
    // told apart here.
    for (const QPointer<QWidget>& row : kept) {
        ASSERT_FALSE(row.isNull());
    }
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Made before the change and anew for each step, so widgets made in an earlier step count
        // as already there.
        const WidgetChurn churn(f.list);
        step.change();
        // toggleProject() does not turn the event loop as publish() does. Both the loop and the
        // deferred deletions must run before counting, or a widget marked for deletion would still
        // count as alive.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // This holds for folding too: t2's row must stay alive but hidden, which taskRow() then
        // reports as null.
        EXPECT_EQ(churn.destroyed(), 0) << churn.destroyedKinds().toStdString();
        EXPECT_EQ(churn.madeAndGone(), 0);
        step.check();
        for (const QPointer<QWidget>& row : kept) {
            // Pointer identity is what is tested: a row replaced by an equal one looks the same on
            // screen but leaves this pointer null.
            EXPECT_FALSE(row.isNull()) << "a listed task's row was made anew";
        }
    }
}

}  // namespace
}  // namespace tolvane::test
