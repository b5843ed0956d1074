#pragma once

// The whole window driven as a user drives it, for the walks that go from screen to screen in any
// order: over the fake node agent's process and the sample inputs of the tool walks, a click lands
// on what is on top at its point (the barrier of a dialog over the page it covers), a key goes to
// the focus widget, and each action waits for the work it started. After an action `focusFaults`
// tells what is wrong with the keyboard focus: the focus on a gone, hidden or foreign widget, or a
// page the window keeps behind the one in front (a routed page, a page of a tool stack, the window
// itself) remembering as its last focus a widget that is gone. Bringing such a page to the front
// gives the focus back to what it remembers: the page read a freed widget.
//
//   const WorkUnderWay before = WorkUnderWay::now();
//   clickAsUser(sidebarRow("/document-tools"));
//   waitForAction(before, "sidebar");
//   EXPECT_EQ(focusFaults().join('\n').toStdString(), "");

#include "tool_pages_walk.h"

#include "features/shell/presentation/pages/shell_page.h"
#include "features/shell/presentation/widgets/navigation_sidebar.h"
#include "features/shell/presentation/widgets/navigation_sidebar_item.h"

#include "core/i18n/i18n_providers.h"
#include "core/i18n/i18n_service.h"
#include "core/router/route_table.h"
#include "core/state/notifier.h"
#include "core/theme/theme_providers.h"
#include "core/tool_run/tool_run.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/navigation/tool_page_stack.h"

#include "testing/coro/wait_for_task.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QSet>
#include <QTest>

namespace tolvane::test {

class WindowWalk : public ToolPagesWalk {
protected:
    explicit WindowWalk(Language language = Language::LANGUAGE_ZH_CN) : ToolPagesWalk(language) {}

    QWidget* window() const { return view()->window(); }

    // A widget in words, for a step's account: its class, its or its nearest parent's object name
    // and what it says (its text, else its spoken name).
    static QString inWords(const QWidget* widget)
    {
        if (widget == nullptr) {
            return QStringLiteral("nothing");
        }
        QString words = QString::fromLatin1(widget->metaObject()->className());
        for (const QWidget* up = widget; up != nullptr; up = up->parentWidget()) {
            if (!up->objectName().isEmpty()) {
                words += (up == widget ? QStringLiteral(" ") : QStringLiteral(" in ")) + up->objectName();
                break;
            }
        }
        // A button's text may be its glyph's name: its spoken name says more.
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        QString says = !widget->accessibleName().isEmpty() || !button ? widget->accessibleName() : button->text();
        says = says.simplified();
        if (!says.isEmpty()) {
            words += QStringLiteral(" \"") + (says.size() > 32 ? says.left(32) + QStringLiteral("…") : says) + QLatin1Char('"');
        }
        return words;
    }

    // Where the user's clicks and keys go now: the layer dialog in front (of dialogs over one
    // another, the one opened last), else the window.
    QWidget* front() const
    {
        QWidget* shown = window();
        for (ResponsiveDialog* dialog : window()->findChildren<ResponsiveDialog*>()) {
            if (dialog->isVisible()) {
                shown = dialog;
            }
        }
        return shown;
    }

    // A left click at `at` in `target` (its middle by default) as the user makes it: scrolled into
    // sight, and landing on the widget on top at that point, which is what the click reached (a
    // dialog's barrier over a covered page, a label inside a button, which hands it on). What the
    // click landed on, in words; nothing when the point is outside the window.
    QString clickAsUser(QWidget* target, std::optional<QPoint> at = std::nullopt)
    {
        for (QWidget* above = target->parentWidget(); above != nullptr; above = above->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(above)) {
                scroll->ensureWidgetVisible(target);
            }
        }
        QWidget* top = target->window();
        const QPoint inTop = target->mapTo(top, at.value_or(target->rect().center()));
        QWidget* hit = top->rect().contains(inTop) ? top->childAt(inTop) : nullptr;
        if (hit == nullptr) {
            hit = top->rect().contains(inTop) ? top : nullptr;
        }
        if (hit == nullptr) {
            return QStringLiteral("nothing (out of the window)");
        }
        const QPoint local = hit->mapFrom(top, inTop);
        const QString reached = hit == target ? inWords(hit) : inWords(hit) + QStringLiteral(" (over ") + inWords(target) + QLatin1Char(')');
        const QPointer<QWidget> pressed(hit);
        QTest::mousePress(hit, Qt::LeftButton, Qt::NoModifier, local);
        if (pressed) {
            QTest::mouseRelease(pressed, Qt::LeftButton, Qt::NoModifier, local);
        }
        return reached;
    }

    // A key pressed and released where the focus is, else on what is in front.
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : front(), key, modifiers);
    }

    QList<NavigationSidebarItem*> sidebarRows() const
    {
        auto* shell = window()->findChild<ShellPage*>();
        return shell ? shell->sidebar()->items() : QList<NavigationSidebarItem*>{};
    }
    NavigationSidebarItem* sidebarRow(const QString& route) const
    {
        for (NavigationSidebarItem* row : sidebarRows()) {
            if (row->item().route == route) {
                return row;
            }
        }
        return nullptr;
    }

    // The first shown, enabled control under `root` that says `words` (its text, spoken name or
    // tip), e.g. the "选择文件夹" button of a tool page.
    static QWidget* controlSaying(QWidget* root, const QString& words)
    {
        for (QWidget* widget : shownOf(root, isTappable)) {
            const auto* button = qobject_cast<const QAbstractButton*>(widget);
            if ((button && button->text() == words) || widget->accessibleName() == words || widget->toolTip() == words) {
                return widget;
            }
        }
        return nullptr;
    }

    void switchLanguage(Language language)
    {
        // Switched at once; whether the node agent kept it too does not matter here.
        tolvane::testing::waitForTask(scope().read(languageProvider).set(language));
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const I18nServicePtr table = scope().read(effectiveI18nProvider);
            return table && table->language() == language;
        }));
    }
    void switchTheme(ThemeMode mode) { scope().read(themeModeProvider).set(mode); }

    // The runs of the window's tool pages working now.
    QList<QPointer<NotifierBase>> busyRuns() const
    {
        QList<QPointer<NotifierBase>> busy;
        for (NotifierBase* notifier : window()->findChildren<NotifierBase*>()) {
            if (auto* run = dynamic_cast<ToolRunBase*>(notifier); run && run->status().isBusy()) {
                busy.append(notifier);
            }
        }
        return busy;
    }

    // Runs the loop until what an action started has ended: the works and calls opened since
    // `before` (a page's watches, which stay open with it, left out) and every tool run it set
    // going, unless a question waits for the user (a run may wait for its answer); then settles.
    // `action` names the action in a failure. The limit tells a run that never ends, not a pace.
    void waitForAction(const WorkUnderWay& before, const QString& action)
    {
        // A run's start may come only once a pick it waited for is answered: each round waits for
        // the runs working when it began, until none is left.
        for (int round = 0; round < 20; ++round) {
            const QList<QPointer<NotifierBase>> runs = busyRuns();
            const auto idle = [&runs] {
                return std::all_of(runs.cbegin(), runs.cend(), [](const QPointer<NotifierBase>& run) {
                    return run.isNull() || !dynamic_cast<ToolRunBase*>(run.data())->status().isBusy();
                });
            };
            const bool ended = pumpUntil([&] { return before.endedSince(false) && (idle() || shownDialog() != nullptr); },
                                         std::chrono::seconds(120));
            EXPECT_TRUE(ended) << "the work of " << action.toStdString() << " did not end: " << before.leftSince().toStdString();
            settle();
            if (!ended || shownDialog() != nullptr || (busyRuns().isEmpty() && before.endedSince(false))) {
                return;
            }
        }
    }

    // The pages the window keeps, shown or behind the one in front: the routed page of every entry
    // the router holds, every page of every tool stack, and the window itself.
    QList<QWidget*> keptPages() const
    {
        QList<QWidget*> pages;
        for (int branch = 0; branch < kShellBranchCount; ++branch) {
            for (const RouterEntry& entry : router().branchStack(branch)) {
                if (QWidget* page = view()->pageOf(entry.id)) {
                    pages.append(page);
                }
            }
        }
        if (router().topLevel()) {
            if (QWidget* page = view()->pageOf(router().topLevel()->id)) {
                pages.append(page);
            }
        }
        for (ToolPageStack* stack : window()->findChildren<ToolPageStack*>()) {
            for (int index = 0; index < stack->count(); ++index) {
                pages.append(stack->widget(index));
            }
        }
        pages.append(window());
        return pages;
    }

    // What is wrong with the keyboard focus now, in words; empty when nothing. The pointers a page
    // remembers are compared with the live widgets, never read.
    QStringList focusFaults() const
    {
        QStringList faults;
        const QWidgetList all = QApplication::allWidgets();
        const QSet<const QWidget*> live(all.cbegin(), all.cend());
        const auto address = [](const QWidget* widget) { return QStringLiteral("0x%1").arg(quintptr(widget), 0, 16); };
        if (QWidget* focus = QApplication::focusWidget()) {
            if (!live.contains(focus)) {
                faults << QStringLiteral("the focus widget is gone (") + address(focus) + QLatin1Char(')');
            } else if (!focus->isVisible()) {
                faults << QStringLiteral("the focus is on a hidden widget: ") + inWords(focus);
            } else if (!ofTheWindow(focus)) {
                faults << QStringLiteral("the focus is outside the window: ") + inWords(focus);
            }
        }
        for (QWidget* page : keptPages()) {
            const QWidget* remembered = page->focusWidget();
            if (remembered != nullptr && !live.contains(remembered)) {
                faults << QStringLiteral("the kept page ") + inWords(page) + QStringLiteral(" remembers as its focus a widget that is gone (")
                        + address(remembered) + QStringLiteral("): bringing it to the front reads it");
            }
        }
        return faults;
    }

private:
    // In the window, or in a popup or window of a widget of it (a drop-down's list).
    bool ofTheWindow(const QWidget* widget) const
    {
        for (const QWidget* top = widget->window(); top != nullptr; top = top->parentWidget() ? top->parentWidget()->window() : nullptr) {
            if (top == window()) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace tolvane::test
