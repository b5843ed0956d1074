// Every dialog a user can open from a routed page, met from the keyboard and the mouse: each button
// and each entry of the menu a button opens is pressed in turn on every page the app registers (and
// every page those lead to), and each dialog that comes up is walked once round with Tab and then
// closed with Escape, then opened again the same way and closed by a click on its cancelling
// button. Tab has to reach every button and only stops a screen reader can name, the dialog has a
// name, one that asks for typing opens in its field, neither way out answers yes, and either way
// the focus is then back on the control that opened it.

#include "routed_app.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include "testing/dialog_keys/dialog_keys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QTest>

#include <functional>

namespace tolvane::test {
namespace {

// The layer dialog in front, if one is shown.
ResponsiveDialog* shownDialog()
{
    ResponsiveDialog* front = nullptr;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* dialog = qobject_cast<ResponsiveDialog*>(widget); dialog && dialog->isVisible()) {
            front = dialog;
        }
    }
    return front;
}

// Picks one entry of each menu that opens, as the user would with the arrow keys and Enter, and
// counts the entries the menu had; with no entry to pick (or past the last), the menu closes.
class MenuPicker final : public QObject {
public:
    MenuPicker() { qApp->installEventFilter(this); }
    ~MenuPicker() override { qApp->removeEventFilter(this); }

    int pick = -1;        // the entry to choose in the next menu, none when below zero
    int entries = 0;      // how many entries the last menu had
    bool opened = false;  // whether a menu opened since `pick` was set

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (event->type() != QEvent::Show || !menu) {
            return QObject::eventFilter(watched, event);
        }
        QList<QAction*> choices;
        for (QAction* action : menu->actions()) {
            if (action->isVisible() && action->isEnabled() && !action->isSeparator() && !action->menu()) {
                choices.append(action);
            }
        }
        opened = true;
        entries = int(choices.size());
        QPointer<QMenu> shown(menu);
        QPointer<QAction> chosen = pick >= 0 && pick < entries ? choices.at(pick) : nullptr;
        QMetaObject::invokeMethod(this, [shown, chosen] {
            if (!shown) {
                return;
            }
            if (chosen) {
                shown->setActiveAction(chosen);
                QTest::keyClick(shown, Qt::Key_Return);
            } else {
                shown->close();
            }
        }, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
};

// The control a press on `widget` reaches, the one a dialog it opens gives the focus back to: the
// widget or the nearest of its parents the keyboard stops on.
QWidget* controlOf(QWidget* widget)
{
    for (QWidget* up = widget; up != nullptr && !up->isWindow(); up = up->parentWidget()) {
        if ((up->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
            return up;
        }
    }
    return nullptr;
}

// The first field of `dialog` that takes typing now, if any.
QWidget* typingField(ResponsiveDialog* dialog)
{
    for (QWidget* widget : dialog->contentBox()->findChildren<QWidget*>()) {
        if (ResponsiveDialog::takesTyping(widget) && widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)) {
            return widget;
        }
    }
    return nullptr;
}

class EveryDialogKeys : public RoutedApp {
protected:
    void open(const QString& location)
    {
        router().go(location);
        settle();
    }

    // What is wrong once the dialog was left one way: it stayed, it answered yes, or the focus is
    // not back on `opener` (when that still stands); empty when nothing is.
    static QString closingFault(const QString& way, const EscapeOutcome& outcome, const QPointer<QWidget>& opener)
    {
        if (!outcome.closed) {
            return way + QStringLiteral(" left it open");
        }
        if (outcome.answer == std::optional<bool>(true)) {
            return way + QStringLiteral(" answered yes");
        }
        if (opener && opener->isVisible() && opener->isEnabled() && !shownDialog() && opener->window()->focusWidget() != opener) {
            const QWidget* focus = opener->window()->focusWidget();
            return way + QStringLiteral(": the focus went to ") + (focus ? describeWidget(focus) : QStringLiteral("nothing"))
                + QStringLiteral(", not back to ") + describeWidget(opener);
        }
        return {};
    }

    static QString kindOf(const ResponsiveDialog* dialog)
    {
        return describeWidget(dialog) + QStringLiteral(" \"") + dialog->accessibleName() + QLatin1Char('"');
    }

    // Walks the dialog in front once per kind (its class, key and spoken name) and closes it with
    // Escape, then has `openAgain` open it once more (giving the control pressed) and closes it by
    // a click on its cancelling button; both times the focus is to be back on the control that
    // opened it. What it did wrong goes into `problems`.
    void checkShownDialog(const QString& reachedBy, const QPointer<QWidget>& opener,
                          const std::function<QPointer<QWidget>()>& openAgain)
    {
        ResponsiveDialog* dialog = shownDialog();
        if (!dialog) {
            return;
        }
        const QString kind = kindOf(dialog);
        if (met.contains(kind)) {
            closeOpenDialogs();
            return;
        }
        met.insert(kind);
        QStringList wrong;
        // A dialog that asks for something to be typed opens in a field, not on a button. (The
        // window's focus: the one it gives back whenever it is active again.)
        if (const QWidget* field = typingField(dialog); field && !ResponsiveDialog::takesTyping(dialog->window()->focusWidget())) {
            const QWidget* focus = dialog->window()->focusWidget();
            wrong << QStringLiteral("it opens on ") + (focus ? describeWidget(focus) : QStringLiteral("nothing"))
                    + QStringLiteral(", not in ") + describeWidget(field);
        }
        const DialogTabs tabs = walkDialogTabs(dialog);
        if (!tabs.problems().isEmpty()) {
            wrong << tabs.problems();
        }
        if (QPointer<ResponsiveDialog> alive = shownDialog()) {
            if (const QString fault = closingFault(QStringLiteral("Escape"), pressEscape(alive), opener); !fault.isEmpty()) {
                wrong << fault;
            }
        }
        closeOpenDialogs();
        settle();
        // Again, left by the mouse this time.
        const QPointer<QWidget> reopener = openAgain();
        ResponsiveDialog* again = shownDialog();
        if (again && kindOf(again) == kind) {
            if (QAbstractButton* cancel = cancellingButton(again)) {
                ++cancelled;
                const QString way = QStringLiteral("its button ") + describeWidget(cancel);
                if (const QString fault = closingFault(way, clickToClose(again, cancel), reopener); !fault.isEmpty()) {
                    wrong << fault;
                }
            }
        }
        if (!wrong.isEmpty()) {
            problems << reachedBy + QStringLiteral(" › ") + kind + QStringLiteral(": ") + wrong.join(QStringLiteral("; "));
        }
        closeOpenDialogs();
    }

    QSet<QString> met;
    int cancelled = 0;  // dialogs closed by their cancelling button
    QStringList problems;
};

TEST_F(EveryDialogKeys, EachDialogAPageOpensClosesOnEscapeAndByItsCancelButtonAndTabReachesItsButtons)
{
    // Windows of their own (a file dialog) close as they show; menus are answered by the picker,
    // whose filter, installed last, sees them first.
    CloseWhatOpens closer;
    MenuPicker menus;
    LocationWalk walk;
    while (const std::optional<QString> next = walk.next()) {
        const QString location = *next;
        open(location);
        for (int index = 0;; ++index) {
            QWidget* page = shownPage();
            ASSERT_NE(page, nullptr) << location.toStdString();
            const QList<QWidget*> widgets = tappable(page);
            if (index >= widgets.size()) {
                break;
            }
            const QString what = location + QStringLiteral(" › ") + describeWidget(widgets.at(index));
            // The press itself, then each entry of the menu it opens, from the page as it stood.
            for (int entry = -1;; ++entry) {
                // The press as the user makes it, on the page as it stands; the control it
                // reached, which a dialog it opens gives the focus back to.
                const auto press = [&]() -> QPointer<QWidget> {
                    QWidget* now = shownPage();
                    QWidget* widget = now ? tappable(now).value(index) : nullptr;
                    if (!widget) {
                        return nullptr;
                    }
                    menus.pick = entry;
                    menus.opened = false;
                    const QPointer<QWidget> opener = controlOf(widget);
                    tap(widget);
                    settle();
                    return opener;
                };
                QWidget* now = shownPage();
                if (!now || !tappable(now).value(index)) {
                    break;
                }
                const QPointer<QWidget> opener = press();
                const bool menuOpened = menus.opened;
                const int menuEntries = menus.entries;
                checkShownDialog(entry < 0 ? what : what + QStringLiteral(" › entry %1").arg(entry), opener, press);
                closeOpenDialogs();
                settle();
                const QString reached = router().location();
                if (reached != location) {
                    walk.reached(reached);
                    open(location);
                }
                if (!menuOpened || entry + 1 >= menuEntries) {
                    break;
                }
            }
        }
    }
    RecordProperty("locations", walk.opened());
    RecordProperty("dialogs", int(met.size()));
    RecordProperty("closed_by_their_button", cancelled);
    EXPECT_GT(met.size(), 10) << "the walk opened dialogs";
    EXPECT_GT(cancelled, int(met.size()) / 2) << "dialogs closed by their cancelling button";
    EXPECT_EQ(problems.join(QLatin1Char('\n')).toStdString(), "");
}

}  // namespace
}  // namespace tolvane::test
