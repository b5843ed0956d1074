// Where the keyboard focus is once the user has gone to a screen. A sidebar row tapped and a
// branch's shortcut (Ctrl+1 to Ctrl+9) put it in the screen's first control: left on the row or on
// the sidebar's toggle, the next Space opened another page, and Tab started from the sidebar.
// Every screen a tap on a page leads to takes it too (the walk over every routed page's taps).

#include "routed_app.h"

#include "features/chat/presentation/composer/chat_input.h"
#include "features/chat/presentation/composer/composer_text_edit.h"
#include "features/shell/presentation/pages/shell_page.h"
#include "features/shell/presentation/widgets/navigation_sidebar.h"
#include "features/shell/presentation/widgets/navigation_sidebar_item.h"

#include "core/router/page_focus.h"

#include "testing/dialog_keys/dialog_keys.h"

#include <QApplication>
#include <QDialog>
#include <QShortcut>

namespace tolvane::test {
namespace {

class FocusAfterNavigation : public RoutedApp {
protected:
    QList<NavigationSidebarItem*> rows() const
    {
        auto* shell = view()->window()->findChild<ShellPage*>();
        return shell ? shell->sidebar()->items() : QList<NavigationSidebarItem*>{};
    }
    // What is wrong with the focus on the screen in front, empty when it is on its first control:
    // the window's focus, which the window gives back whenever it is active again.
    QString focusFault() const
    {
        QWidget* page = shownPage();
        QWidget* focus = view()->window()->focusWidget();
        // A dialog the screen opened as it came (a first visit's setup) has it rightly.
        for (QWidget* up = focus; up != nullptr; up = up->parentWidget()) {
            if (qobject_cast<QDialog*>(up) != nullptr) {
                return {};
            }
        }
        if (page == nullptr || focus == nullptr || (focus != page && !page->isAncestorOf(focus))) {
            return QStringLiteral("the focus is on ") + (focus ? describeWidget(focus) : QStringLiteral("nothing"));
        }
        QWidget* first = firstTabStopOf(page);
        if (first != nullptr && focus != first) {
            return QStringLiteral("the focus is on ") + describeWidget(focus) + QStringLiteral(", not the first control ")
                + describeWidget(first);
        }
        return {};
    }
    void pressShortcut(int branch)
    {
        const QKeySequence keys(Qt::CTRL | (Qt::Key_1 + branch));
        for (QShortcut* shortcut : view()->window()->findChildren<QShortcut*>()) {
            if (shortcut->key() == keys) {
                emit shortcut->activated();
                return;
            }
        }
        ADD_FAILURE() << "no shortcut " << keys.toString().toStdString();
    }
};

TEST_F(FocusAfterNavigation, ARowOrAShortcutPutsTheFocusInTheScreensFirstControl)
{
    CloseWhatOpens closer;
    QStringList wrong;
    const QList<NavigationSidebarItem*> sidebar = rows();
    ASSERT_GT(sidebar.size(), 9);
    for (NavigationSidebarItem* row : sidebar) {
        // The keyboard user's way: on the row, which Space or a click opens.
        row->setFocus(Qt::TabFocusReason);
        tap(row);
        settle();
        if (const QString fault = focusFault(); !fault.isEmpty()) {
            wrong << QStringLiteral("row ") + row->item().route + QStringLiteral(": ") + fault;
        }
    }
    for (int branch = 0; branch < 9; ++branch) {
        sidebar.first()->setFocus(Qt::TabFocusReason);
        pressShortcut(branch);
        settle();
        if (const QString fault = focusFault(); !fault.isEmpty()) {
            wrong << QStringLiteral("Ctrl+%1: ").arg(branch + 1) + fault;
        }
    }
    EXPECT_EQ(wrong.join(QLatin1Char('\n')).toStdString(), "");
}

// The AI workspace is for writing to the assistant: reached by its row, it opens with the focus in
// the composer's draft, below the toolbar whose first button the focus went to before.
TEST_F(FocusAfterNavigation, TheAiWorkspaceOpensInItsComposer)
{
    CloseWhatOpens closer;
    clickSidebar("/settings");
    settle();
    clickSidebar("/llm");
    settle();
    QWidget* page = shownPage();
    ASSERT_NE(page, nullptr);
    auto* composer = page->findChild<ChatInput*>();
    ASSERT_NE(composer, nullptr);
    const QWidget* focus = view()->window()->focusWidget();
    EXPECT_EQ(focus, static_cast<const QWidget*>(composer->textField())) << describeWidget(focus).toStdString();

    // Its shortcut pressed while it is in front starts the area afresh: the new page opens in its
    // composer too. The old page's composer, hidden with the focus in it, handed the focus down the
    // chain to the new page's first toolbar button, where the Space of the next word typed
    // pressed it.
    const QList<NavigationSidebarItem*> sidebar = rows();
    int branch = -1;
    for (int i = 0; i < sidebar.size() && i < 9; ++i) {
        if (sidebar[i]->item().route == QLatin1String("/llm")) {
            branch = i;
        }
    }
    ASSERT_GE(branch, 0);
    pressShortcut(branch);
    settle();
    QWidget* again = shownPage();
    ASSERT_NE(again, nullptr);
    auto* composerAgain = again->findChild<ChatInput*>();
    ASSERT_NE(composerAgain, nullptr);
    focus = view()->window()->focusWidget();
    EXPECT_EQ(focus, static_cast<const QWidget*>(composerAgain->textField())) << describeWidget(focus).toStdString();
}

}  // namespace
}  // namespace tolvane::test
