// The sidebar's rows: the key table of project and task rows, what a screen reader hears, the
// compact project row below 240, and when a row's menu can be reached.

#include "sidebar_fixture.h"

#include "features/sidebar/presentation/project_rename_dialog.h"
#include "features/sidebar/presentation/sidebar_action_menu.h"
#include "features/sidebar/presentation/sidebar_glyph.h"
#include "features/sidebar/presentation/task_sidebar_sections.h"
#include "features/sidebar/presentation/task_sidebar_thread_row.h"
#include "features/sidebar/presentation/thread_rename_dialog.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/coro/wait_for_task.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace tolvane::test {
namespace {

using Finder = std::function<QWidget*(SidebarFixture&)>;

// Returns a way to find the row and not the row, because the key table is built before any sidebar
// exists. The lambda keeps the bare pointers, so the arguments must be string literals.
Finder task(const char* section, const char* projectId, const char* threadId)
{
    return [=](SidebarFixture& f) { return f.taskRow(QString::fromLatin1(section), QString::fromLatin1(projectId), QString::fromLatin1(threadId)); };
}
// Like task(), put off until there is a fixture. The return type is spelled out to give the
// project row as a plain QWidget.
Finder projectRow(const char* id)
{
    return [=](SidebarFixture& f) -> QWidget* { return f.projectRow(QString::fromLatin1(id)); };
}

// One line of the key table: where the focus starts, what is pressed, and which of two outcomes is
// expected, a move of the focus or a task selected.
struct KeyCase {
    const char* name;
    Finder start;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Finder focusAfter;                  // null: focus is not checked
    const char* selectedThread;         // a select that must have happened, or null
};

// googletest finds this by the argument's type and prints the case's name; without it a failing
// case would be shown as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

// Holds nothing: the sidebar is built in the test body, so a case starts from a fresh one.
class SidebarKeysTest : public ::testing::TestWithParam<KeyCase> {};

// Focuses the starting row, sends one key and checks both outcomes. A case that names no selected
// thread also proves that moving the focus opens nothing.
TEST_P(SidebarKeysTest, KeyDoesWhatTheTableSays)
{
    const KeyCase& c = GetParam();
    SidebarFixture f(320);
    QWidget* start = c.start(f);
    ASSERT_NE(start, nullptr);
    start->setFocus(Qt::OtherFocusReason);
    // The focus must have arrived before the key is sent; otherwise a late focus change could be
    // taken for the key's effect.
    ASSERT_TRUE(pumpUntil([&] { return start->hasFocus(); }));
    QTest::keyClick(start, c.key, c.modifiers);
    if (c.focusAfter) {
        // Looked up after the key, so that it is the row as the list shows it then.
        QWidget* expected = c.focusAfter(f);
        ASSERT_NE(expected, nullptr);
        // Polled, because the row may take the focus on a later turn of the event loop.
        EXPECT_TRUE(pumpUntil([&] { return expected->hasFocus(); })) << c.name << ": focus is on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    }
    if (c.selectedThread) {
        // Exactly one: a key handled both by the row and by something around it would select
        // twice. The ASSERT also guards the index below.
        ASSERT_EQ(f.actions.selected.size(), 1u) << c.name;
        EXPECT_EQ(f.actions.selected[0].threadId, c.selectedThread);
    } else {
        EXPECT_TRUE(f.actions.selected.empty()) << c.name;
    }
}

// The expectations follow the rows from top to bottom: pinned t1; p1 with t1 and t2; p2 with t3;
// recent t3. So Down from t2 leaves p1's tree for p2's row, Home ends on pinned t1 and End on
// recent t3. The case's name becomes part of the test's name, so it must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(KeyTable, SidebarKeysTest,
    ::testing::Values(
        KeyCase{"task_enter_selects", task("project_p1", "p1", "t2"), Qt::Key_Return, Qt::NoModifier, nullptr, "t2"},
        KeyCase{"task_space_selects", task("project_p1", "p1", "t2"), Qt::Key_Space, Qt::NoModifier, nullptr, "t2"},
        KeyCase{"task_right_selects", task("recent", "p2", "t3"), Qt::Key_Right, Qt::NoModifier, nullptr, "t3"},
        KeyCase{"task_down_moves_to_next_row", task("project_p1", "p1", "t1"), Qt::Key_Down, Qt::NoModifier,
            task("project_p1", "p1", "t2"), nullptr},
        KeyCase{"task_down_leaves_the_tree_for_the_next_project", task("project_p1", "p1", "t2"), Qt::Key_Down,
            Qt::NoModifier, projectRow("p2"), nullptr},
        KeyCase{"task_up_moves_to_previous_row", task("project_p1", "p1", "t2"), Qt::Key_Up, Qt::NoModifier,
            task("project_p1", "p1", "t1"), nullptr},
        KeyCase{"task_left_focuses_its_project", task("project_p1", "p1", "t2"), Qt::Key_Left, Qt::NoModifier,
            projectRow("p1"), nullptr},
        KeyCase{"recent_task_left_focuses_its_project_in_the_projects_section", task("recent", "p2", "t3"), Qt::Key_Left,
            Qt::NoModifier, projectRow("p2"), nullptr},
        KeyCase{"task_home_reaches_the_pinned_row_on_top", task("recent", "p2", "t3"), Qt::Key_Home, Qt::NoModifier,
            task("pinned", "p1", "t1"), nullptr},
        KeyCase{"task_end_reaches_the_last_recent_row", task("pinned", "p1", "t1"), Qt::Key_End, Qt::NoModifier,
            task("recent", "p2", "t3"), nullptr},
        KeyCase{"project_home", projectRow("p2"), Qt::Key_Home, Qt::NoModifier, task("pinned", "p1", "t1"), nullptr},
        KeyCase{"project_end", projectRow("p1"), Qt::Key_End, Qt::NoModifier, task("recent", "p2", "t3"), nullptr},
        KeyCase{"expanded_project_right_moves_into_its_tree", projectRow("p1"), Qt::Key_Right, Qt::NoModifier,
            task("project_p1", "p1", "t1"), nullptr}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Left folds and is then without effect, Return unfolds, Space folds again. The order matters, as
// each key starts from the state the last one left.
TEST(SidebarProjectKeys, ToggleKeysCollapseAndExpandWithoutSelectingATask)
{
    SidebarFixture f(320);
    ProjectSidebarProjectRow* row = f.projectRow(QStringLiteral("p1"));
    row->setFocus();
    QTest::keyClick(row, Qt::Key_Left);
    EXPECT_TRUE(f.list->isCollapsed(QStringLiteral("p1")));
    // t1 is still in the model; its tree row is merely no longer shown, which taskRow() gives as
    // null.
    EXPECT_TRUE(pumpUntil([&] { return f.taskRow(QStringLiteral("project_p1"), QStringLiteral("p1"), QStringLiteral("t1")) == nullptr; }));
    QTest::keyClick(row, Qt::Key_Left);
    EXPECT_TRUE(f.list->isCollapsed(QStringLiteral("p1"))) << "left on a collapsed project does nothing";
    QTest::keyClick(row, Qt::Key_Return);
    EXPECT_FALSE(f.list->isCollapsed(QStringLiteral("p1")));
    QTest::keyClick(row, Qt::Key_Space);
    EXPECT_TRUE(f.list->isCollapsed(QStringLiteral("p1")));
    EXPECT_TRUE(f.actions.selected.empty());
}

// A single Right does both: the fold opens at once, and the focus follows once the task's row can
// take it.
TEST(SidebarProjectKeys, RightOnACollapsedProjectExpandsItThenFocusesItsFirstTask)
{
    SidebarFixture f(320);
    ProjectSidebarProjectRow* row = f.projectRow(QStringLiteral("p2"));
    // Folded through the list and not by a key, so that Right is the only key the test depends on.
    f.list->toggleProject(QStringLiteral("p2"), true);
    ASSERT_TRUE(f.list->isCollapsed(QStringLiteral("p2")));
    row->setFocus();
    ASSERT_TRUE(pumpUntil([&] { return row->hasFocus(); }));
    QTest::keyClick(row, Qt::Key_Right);
    EXPECT_FALSE(f.list->isCollapsed(QStringLiteral("p2")));
    EXPECT_TRUE(pumpUntil([&] {
        // Looked up in each poll, since the row may be absent at first; the null test below covers
        // that time.
        QWidget* first = f.taskRow(QStringLiteral("project_p2"), QStringLiteral("p2"), QStringLiteral("t3"));
        return first && first->hasFocus();
    }));
}

// The same key opens a different dialog depending on the row: the project's from a project row,
// the task's from a task row. The two are told apart by type.
TEST(SidebarKeysRename, F2RenamesTheRowsObject)
{
    SidebarFixture f(320);
    ProjectSidebarProjectRow* row = f.projectRow(QStringLiteral("p1"));
    QTest::keyClick(row, Qt::Key_F2);
    EXPECT_TRUE(pumpUntil([&] { return f.placed.view()->window()->findChild<ProjectRenameDialog*>() != nullptr; }));
    // Ends the dialog without an answer, so nothing is renamed and it is out of the way for the
    // next key.
    f.placed.view()->window()->findChild<ProjectRenameDialog*>()->finishWith(std::nullopt);

    QWidget* taskRow = f.taskRow(QStringLiteral("project_p1"), QStringLiteral("p1"), QStringLiteral("t2"));
    QTest::keyClick(taskRow, Qt::Key_F2);
    EXPECT_TRUE(pumpUntil([&] { return f.placed.view()->window()->findChild<ThreadRenameDialog*>() != nullptr; }));
    f.placed.view()->window()->findChild<ThreadRenameDialog*>()->finishWith(std::nullopt);
}

TEST(SidebarKeysMenu, ShiftF10OpensTheRowsMenuWithItsEntries)
{
    SidebarFixture f(320);
    QStringList opened;
    // Takes the place of the menu's own popup: it is handed the filled menu, and the string it
    // returns counts as the entry chosen. No window opens and nothing blocks.
    SidebarActionMenu::setMenuRunner([&](QMenu& menu, const QPoint&) -> std::optional<QString> {
        for (QAction* action : menu.actions()) {
            // A divider has neither text nor data and is left out, so only the real entries are
            // compared.
            if (!action->text().isEmpty() || !action->data().toString().isEmpty()) {
                opened.append(action->data().toString());
            }
        }
        return QStringLiteral("archive");
    });
    QWidget* taskRow = f.taskRow(QStringLiteral("project_p1"), QStringLiteral("p1"), QStringLiteral("t2"));
    QTest::keyClick(taskRow, Qt::Key_F10, Qt::ShiftModifier);
    // The runner is shared by all the menus and refers to this test's locals, so it must be taken
    // out before they go.
    SidebarActionMenu::setMenuRunner({});
    // Both the entries and their order are checked. t2 is not pinned, so the second is "pin" and
    // not "unpin".
    EXPECT_EQ(opened, (QStringList{QStringLiteral("rename"), QStringLiteral("pin"), QStringLiteral("archive"), QStringLiteral("delete")}));
    // The choice is carried out by a coroutine, so the mutation may be recorded a little later.
    // Archiving opens no dialog that would hold it back.
    ASSERT_TRUE(pumpUntil([&] { return !f.actions.mutations.empty(); }));
    EXPECT_EQ(f.actions.mutations[0].action, llm::THREAD_LIFECYCLE_ACTION_ARCHIVE) << "archive runs without asking";
    EXPECT_TRUE(static_cast<TaskSidebarThreadRow*>(taskRow)->actionMenu()->isShownToUser());
}

// Asks the accessibility interface and not the widget's property, so the result is what a screen
// reader is given. A widget without an interface gives an empty string.
QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// Goes from names to states to actions on one sidebar. The recorded selections and mutations add
// up along the way, so the later counts include the earlier steps.
TEST(SidebarAccessibility, RowsAreButtonsNamedByWhatTheyHold)
{
    SidebarFixture f(320);
    // t2's own status stays idle; only the model's list of running threads names it.
    f.model.runningThreadIds = {QStringLiteral("t2")};
    f.model.publish();

    ProjectSidebarProjectRow* current = f.projectRow(QStringLiteral("p1"));
    // The name is put together from three parts: "site" from the path, 2 from p1's task list, and
    // the note on the current task because `current` is p1.
    EXPECT_EQ(accessibleName(current), QStringLiteral("项目 site，2 个任务，包含当前任务"));
    // Without a path the title is used, and p2 is not current, so the third part is left out.
    EXPECT_EQ(accessibleName(f.projectRow(QStringLiteral("p2"))), QStringLiteral("项目 Beta，1 个任务"));
    {
        // In English the whole name reads in English, its separators too.
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
        const QString english = current->semanticsLabel();
        // The translation table is global, so the default is put back before anything else is
        // read; the names checked below are in Chinese.
        setEffectiveTranslationTable(nullptr);
        EXPECT_EQ(english, QStringLiteral("Project site, 2 tasks, contains the current task"));
    }
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(current);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Button);
    // Whether the project is unfolded is told as a state and is not part of the name checked
    // above.
    EXPECT_TRUE(face->state().expanded);
    ASSERT_NE(face->actionInterface(), nullptr);
    EXPECT_EQ(face->actionInterface()->actionNames().size(), 3);

    // Idle, but running in the background: heard as active. 0 unread: "no unread".
    QWidget* running = f.taskRow(QStringLiteral("project_p1"), QStringLiteral("p1"), QStringLiteral("t2"));
    EXPECT_EQ(accessibleName(running).toStdString(),
        QStringLiteral("Check the figures，项目 site，llm.thread_tree.status.active，无未读").toStdString());
    // t3 was given 3 unread in the projection, which feeds the "recent" row read here.
    QWidget* unread = f.taskRow(QStringLiteral("recent"), QStringLiteral("p2"), QStringLiteral("t3"));
    EXPECT_EQ(accessibleName(unread), QStringLiteral("Plan the trip，项目 Beta，llm.thread_tree.status.idle，3 条未读"));
    // A badge that was never made and one that is hidden both count as not shown, so the check
    // does not care how a row leaves it out.
    const auto badgeShown = [](const QWidget* row) {
        const auto* badge = row->findChild<QWidget*>(QStringLiteral("task_sidebar_unread"));
        return badge != nullptr && badge->isVisibleTo(row);
    };
    EXPECT_TRUE(badgeShown(unread));
    EXPECT_FALSE(badgeShown(running));

    // t1 is selected because the current project's threadId is "t1"; its pinned row must say so as
    // well.
    QAccessibleInterface* selected = QAccessible::queryAccessibleInterface(
        f.taskRow(QStringLiteral("pinned"), QStringLiteral("p1"), QStringLiteral("t1")));
    ASSERT_NE(selected, nullptr);
    EXPECT_TRUE(selected->state().selected);
    const QStringList actions = selected->actionInterface()->actionNames();
    // One press action and the four menu entries: rename, pin or unpin, archive, delete. The
    // ASSERT also keeps the indexes below within the list.
    ASSERT_EQ(actions.size(), 5);
    // The default action (the first) opens the task; the menu's actions follow it.
    EXPECT_EQ(actions.at(0), QAccessibleActionInterface::pressAction());
    EXPECT_EQ(actions.at(1), QStringLiteral("重命名任务"));
    QAccessibleInterface* other = QAccessible::queryAccessibleInterface(unread);
    // Action 0 is the default that a screen reader triggers. On t3 it must select the task and
    // change nothing about it.
    other->actionInterface()->doAction(other->actionInterface()->actionNames().at(0));
    ASSERT_EQ(f.actions.selected.size(), 1u);
    EXPECT_EQ(f.actions.selected[0].threadId, "t3");
    EXPECT_TRUE(f.actions.mutations.empty());
    // Index 2 is the pin entry, after press and rename. t1 is already pinned, so the action sent
    // must be the opposite one.
    selected->actionInterface()->doAction(actions.at(2));
    ASSERT_TRUE(pumpUntil([&] { return !f.actions.mutations.empty(); }));
    EXPECT_EQ(f.actions.mutations[0].action, llm::THREAD_LIFECYCLE_ACTION_UNPIN) << "a pinned task offers unpin";
    // Still the one selection made through t3: running a menu action must not open its task too.
    EXPECT_EQ(f.actions.selected.size(), 1u);
}

// After a switch to English a project row reads "2 tasks", and still does after a change of theme,
// which writes the row again: the count it kept in the old language came back on the screen. The
// row is read as the theme change leaves it, before the event loop turns (the suite's English check
// of shown windows words the window anew on a later turn, which would hide the old count).
TEST(SidebarLanguageSwitch, AProjectRowKeepsTheLanguageSwitchedToThroughAThemeChange)
{
    SidebarFixture f(320);
    ProjectSidebarProjectRow* row = f.projectRow(QStringLiteral("p1"));
    // The table is set before the event and the retranslation, because widgets read their words
    // from it when told to change.
    setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(f.placed.view()->window(), &change);
    retranslateWidgets(QApplication::allWidgets());
    // Lets the language switch settle, so that what is read later comes from the theme change.
    QCoreApplication::processEvents();
    auto* host = f.placed.view()->window()->findChild<ThemeHost*>();
    ASSERT_NE(host, nullptr);
    // No event loop turn may come between this and the reading below, or a later rewording could
    // hide a stale count.
    host->setTheme(AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    QStringList shown;
    for (const ElidedLabel* label : row->findChildren<ElidedLabel*>())
        shown << label->text();
    const QString name = accessibleName(row);
    // Put back before the checks, since the table is global and would otherwise carry English into
    // other tests. The name and labels are already copied.
    setEffectiveTranslationTable(nullptr);
    EXPECT_TRUE(shown.contains(QStringLiteral("2 tasks"))) << shown.join(u'|').toStdString();
    EXPECT_EQ(name, QStringLiteral("Project site, 2 tasks, contains the current task"));
}

// In a sidebar much taller than its list, the room left goes below the list: no row grows.
TEST(SidebarRowHeights, ATallSidebarLeavesEveryRowAtItsOwnHeight)
{
    SidebarFixture f(320);
    // Far more height than the few rows need. A layout that shared it out would stretch them, and
    // the comparison with the size hint would show it.
    f.placed.view()->window()->resize(900, 1600);
    QApplication::processEvents();
    const QList<SidebarRow*> rows = f.list->findChildren<SidebarRow*>();
    ASSERT_FALSE(rows.isEmpty());
    for (SidebarRow* row : rows) {
        // Hidden rows are skipped, as a layout gives them no height to compare.
        if (row->isVisible()) {
            EXPECT_EQ(row->height(), row->sizeHint().height()) << row->objectName().toStdString();
        }
    }
}

// The limit itself is not compact: 239 is, 240 is not. Both sides are tested so that a change from
// "below" to "up to" is noticed.
TEST(SidebarCompactRows, BelowTwoHundredFortyTheProjectRowIsCompact)
{
    for (const auto& [width, compact] : {std::pair{239, true}, std::pair{240, false}, std::pair{320, false}}) {
        // A row on its own, without list or model, so that the width set below is the one it gets
        // and no layout changes it.
        ProjectSidebarProjectRow row({.projectId = QStringLiteral("p"), .displayName = QStringLiteral("site")});
        row.resize(width, 52);
        row.show();
        // Lets the events of showing and resizing arrive before the row is asked.
        QApplication::processEvents();
        EXPECT_EQ(row.isCompact(), compact) << width;
    }
}

// The project row's leading square holds its chevron and its folder side by side, each whole,
// both ways the project can be (the chevron turns, the folder opens); only the small running dot
// sits on the folder's corner.
TEST(SidebarProjectRowLeading, ChevronAndFolderStandApartInsideTheSquare)
{
    for (const bool expanded : {true, false}) {
        ProjectSidebarProjectRow row(
            {.projectId = QStringLiteral("p"), .displayName = QStringLiteral("site"), .isExpanded = expanded});
        row.resize(320, 52);
        row.show();
        QApplication::processEvents();
        // Found by type alone, so it relies on the leading square being the first tool button
        // among the row's children.
        auto* leading = row.findChild<QToolButton*>();
        ASSERT_NE(leading, nullptr);
        QList<QRect> glyphs;
        for (const SidebarGlyph* glyph : leading->findChildren<SidebarGlyph*>()) {
            if (glyph->width() > 10) {  // the dot is a badge on the folder
                glyphs << glyph->geometry();
            }
        }
        // Exactly two glyphs must remain, the chevron and the folder. The ASSERT also guards the
        // two indexes below.
        ASSERT_EQ(glyphs.size(), 2) << expanded;
        EXPECT_FALSE(glyphs[0].intersects(glyphs[1])) << expanded;
        for (const QRect& glyph : glyphs) {
            // geometry() is relative to a glyph's parent, so it can be compared with the square's
            // own rect() for glyphs that sit directly in it.
            EXPECT_TRUE(leading->rect().contains(glyph)) << expanded;
        }
    }
}

// One row is tried in the "recent" section and one in a project's tree, as the two are listed
// separately.
TEST(SidebarKeysRebuild, AModelChangeKeepsTheKeyboardOnItsRow)
{
    SidebarFixture f(320);
    for (const auto& [section, projectId, threadId] : {std::tuple{"recent", "p2", "t3"}, std::tuple{"project_p1", "p1", "t2"}}) {
        QWidget* row = f.taskRow(QString::fromLatin1(section), QString::fromLatin1(projectId), QString::fromLatin1(threadId));
        row->setFocus();
        ASSERT_TRUE(pumpUntil([&] { return row->hasFocus(); }));
        // Nothing in the model differs, yet the list hears of a change and sets its rows again,
        // which is when the focus could be lost.
        f.model.publish();
        // Looked up again and not taken from `row`, so the test holds whether the list keeps the
        // widget or makes a new one.
        QWidget* rebuilt = f.taskRow(QString::fromLatin1(section), QString::fromLatin1(projectId), QString::fromLatin1(threadId));
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_TRUE(pumpUntil([&] { return rebuilt->hasFocus(); })) << section;
    }
}

// The fold belongs to the list and not to the model, so the reloaded data does not carry it; the
// list has to match it to the projects by id.
TEST(ProjectListStates, CollapsedProjectsSurviveAReloadAndNewOnesOpenExpanded)
{
    SidebarFixture f(320);
    f.list->toggleProject(QStringLiteral("p1"), true);
    ProjectList reloaded = f.model.projects().value();
    // p3 has no entry in the fake's tasks, so its task list reads as loading; it must open
    // expanded all the same.
    reloaded.push_back(project(QStringLiteral("p3"), QStringLiteral("Gamma")));
    f.model.projectState = ProjectListState::data(reloaded);
    f.model.publish();
    EXPECT_TRUE(f.list->isCollapsed(QStringLiteral("p1")));
    // Guards the next line, which goes through the item without a test of its own.
    ASSERT_NE(f.list->item(QStringLiteral("p3")), nullptr);
    EXPECT_TRUE(f.list->item(QStringLiteral("p3"))->row()->inputs().isExpanded);
}

// One list is taken through three states in turn, so the check also covers leaving a state: the
// failure shown in the second must be gone in the third.
TEST(ProjectListStates, EmptyFailedAndFirstLoad)
{
    SidebarFixture f(320);
    f.model.projectState = ProjectListState::data({});
    f.model.publish();
    auto* create = f.list->findChild<QPushButton*>(QStringLiteral("llm_new_project_empty"));
    ASSERT_NE(create, nullptr);
    // The section for projects stays even when there is nothing in it.
    EXPECT_NE(f.list->findChild<QWidget*>(MCPDebugKeys::llmTaskSidebarSection(QStringLiteral("projects"))), nullptr);
    create->click();
    // The button is wired to the callback the fixture passed to the list, which counts its calls.
    EXPECT_EQ(f.createProjects, 1);

    // A plain error without earlier projects, so there is no list left to show in place of the
    // failure.
    f.model.projectState = ProjectListState::error(std::make_exception_ptr(std::runtime_error("x")));
    f.model.publish();
    EXPECT_TRUE(f.list->findChild<QWidget*>(QStringLiteral("project_list_load_failed"))->isVisible());
    EXPECT_TRUE(f.header->addWorkspaceButton()->isEnabled()) << "adding a workspace stays possible";

    // Loading with no earlier value is what makes this a first load.
    f.model.projectState = ProjectListState::loading();
    f.model.publish();
    EXPECT_FALSE(f.list->findChild<QWidget*>(QStringLiteral("project_list_load_failed"))->isVisible());
    EXPECT_FALSE(f.list->sections()->isVisible()) << "the first load shows placeholders";
}

// The same button is seen in both ways on one row: t2's is hidden while the row has neither
// selection nor focus, and appears once it is focused. t1's shows from the start, as t1 is the
// current task.
TEST(SidebarMenuVisibility, OnlyTheSelectedOrFocusedRowShowsItsMenu)
{
    SidebarFixture f(320);
    auto* selected = static_cast<TaskSidebarThreadRow*>(f.taskRow(QStringLiteral("pinned"), QStringLiteral("p1"), QStringLiteral("t1")));
    auto* other = static_cast<TaskSidebarThreadRow*>(f.taskRow(QStringLiteral("project_p1"), QStringLiteral("p1"), QStringLiteral("t2")));
    EXPECT_TRUE(selected->actionMenu()->isShownToUser());
    EXPECT_FALSE(other->actionMenu()->isShownToUser());
    EXPECT_TRUE(other->actionMenu()->testAttribute(Qt::WA_TransparentForMouseEvents)) << "a hidden menu cannot be clicked";
    other->setFocus();
    // The button follows the focus, so it is checked after the focus has really arrived.
    ASSERT_TRUE(pumpUntil([&] { return other->hasFocus(); }));
    EXPECT_TRUE(other->actionMenu()->isShownToUser());
}

} // namespace
} // namespace tolvane::test
