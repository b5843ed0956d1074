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
#include <QPointer>

namespace tolvane::test {
namespace {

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

    // Walks the dialog in front once round with Tab and closes it with Escape, then opens it once
    // more the same way and closes it by a click on its cancelling button; both times the focus is
    // to be back on the control that opened it. What it did wrong goes into `problems`.
    void checkDialog(const MetDialog& met)
    {
        QPointer<ResponsiveDialog> dialog(qobject_cast<ResponsiveDialog*>(met.shown));
        if (!dialog) {
            return;
        }
        const QString kind = dialogKind(dialog);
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
            if (const QString fault = closingFault(QStringLiteral("Escape"), pressEscape(alive), met.opener); !fault.isEmpty()) {
                wrong << fault;
            }
        }
        closeOpenDialogs();
        settleStep();
        // Again, left by the mouse this time.
        const QPointer<QWidget> reopener = met.openAgain();
        ResponsiveDialog* again = shownDialog();
        if (again && dialogKind(again) == kind) {
            if (QAbstractButton* cancel = cancellingButton(again)) {
                ++cancelled;
                const QString way = QStringLiteral("its button ") + describeWidget(cancel);
                if (const QString fault = closingFault(way, clickToClose(again, cancel), reopener); !fault.isEmpty()) {
                    wrong << fault;
                }
            }
        }
        if (!wrong.isEmpty()) {
            problems << met.where + QStringLiteral(": ") + wrong.join(QStringLiteral("; "));
        }
    }

    int cancelled = 0;  // dialogs closed by their cancelling button
    QStringList problems;
};

TEST_F(EveryDialogKeys, EachDialogAPageOpensClosesOnEscapeAndByItsCancelButtonAndTabReachesItsButtons)
{
    int locations = 0;
    const int dialogs = walkScreensAndDialogs([](QWidget*, const QString&) {},
                                              [this](const MetDialog& met) { checkDialog(met); }, &locations);
    RecordProperty("locations", locations);
    RecordProperty("dialogs", dialogs);
    RecordProperty("closed_by_their_button", cancelled);
    EXPECT_GT(dialogs, 10) << "the walk opened dialogs";
    EXPECT_GT(cancelled, dialogs / 2) << "dialogs closed by their cancelling button";
    EXPECT_EQ(problems.join(QLatin1Char('\n')).toStdString(), "");
}

}  // namespace
}  // namespace tolvane::test
