/*
 * Drives an open dialog with synthetic key presses and clicks and records what a user would meet.
 * walkDialogTabs presses Tab until the focus repeats and gathers the stops into a DialogTabs,
 * whose problems() turns the recorded lists into one failure text. pressEscape and clickToClose
 * each send a single input, then let outcomeOf look at the dialog through a guarded pointer, since
 * the input may have deleted it. The event loop is turned after an input and before the result is
 * read, because focus moves and closing can depend on queued events.
 */
#include "testing/dialog_keys/dialog_keys.h"

#include "core/i18n/tr.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

namespace tolvane::test {

namespace {

// Bounds the Tab presses, so a dialog whose focus keeps landing on new widgets cannot hold the
// walk forever. Reaching the bound leaves cycled false.
constexpr int kMostStops = 200;

// Handling one event may post another, so a single turn is not enough: each round delivers what
// the round before it queued. Work that waits on a timer may still be pending on return.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// A widget without an accessible interface and one whose name is blank both give an empty string,
// so callers treat them alike.
QString spokenName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

// The application has no focus widget while none of its windows is active; the window still
// remembers which child would get the focus, so that one is used. The result may be null or lie
// outside the dialog, which callers test with inside().
QWidget* focusOf(const ResponsiveDialog* dialog)
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : dialog->window()->focusWidget();
}

// A widget is not its own ancestor, so the dialog itself does not count as inside, nor does null.
bool inside(const ResponsiveDialog* dialog, const QWidget* widget)
{
    return widget && dialog->isAncestorOf(widget);
}

// A button Tab should reach: one the user sees and may press, scrolled into sight or not. The
// icon Qt draws inside a line edit is the field's, reached with it.
bool isPressable(const ResponsiveDialog* dialog, QAbstractButton* button)
{
    // isVisibleTo ignores whether the dialog's own ancestors are shown. The icon button is told by
    // its class name because Qt declares that class in no public header.
    return button->isVisibleTo(dialog) && button->isEnabled() &&
           qstrcmp(button->metaObject()->className(), "QLineEditIconButton") != 0;
}

// Whether Tab reached `button` or, for a radio button of an exclusive group, the group: Tab stops
// once on the group, and the arrow keys choose inside it.
bool reached(const QList<QWidget*>& met, QAbstractButton* button)
{
    if (met.contains(button)) {
        return true;
    }
    // Radio buttons are taken as one group when they are auto-exclusive and share a parent. With
    // A, B and C in one parent and only A met, B and C count as reached too.
    auto* radio = qobject_cast<QRadioButton*>(button);
    if (!radio || !radio->autoExclusive()) {
        return false;
    }
    return std::any_of(met.begin(), met.end(), [radio](QWidget* stop) {
        auto* other = qobject_cast<QRadioButton*>(stop);
        return other && other->autoExclusive() && other->parentWidget() == radio->parentWidget();
    });
}

}  // namespace

QString describeWidget(const QWidget* widget)
{
    if (!widget) {
        return QStringLiteral("nothing");
    }
    QString where = QString::fromLatin1(widget->metaObject()->className());
    // The search starts at the widget and stops at the first named one. A QPushButton named "ok"
    // gives "QPushButton ok"; an unnamed one in a parent named "footer" gives "QPushButton in
    // footer".
    for (const QWidget* up = widget; up; up = up->parentWidget()) {
        if (!up->objectName().isEmpty()) {
            where += (up == widget ? QStringLiteral(" ") : QStringLiteral(" in ")) + up->objectName();
            break;
        }
    }
    return where;
}

QString DialogTabs::problems() const
{
    QStringList found;
    if (dialogName.isEmpty()) {
        found << QStringLiteral("the dialog has no spoken name");
    }
    if (!cycled) {
        found << QStringLiteral("Tab never came back to where it started");
    }
    if (!missedButtons.isEmpty()) {
        found << QStringLiteral("buttons Tab never reached: ") + missedButtons.join(QStringLiteral(", "));
    }
    if (!unnamedStops.isEmpty()) {
        found << QStringLiteral("stops without a spoken name: ") + unnamedStops.join(QStringLiteral(", "));
    }
    if (!outside.isEmpty()) {
        found << QStringLiteral("stops under the barrier: ") + outside.join(QStringLiteral(", "));
    }
    // The cycle is added only to a text that already holds a problem, so a good walk compares
    // equal to an empty string.
    if (found.isEmpty()) {
        return {};
    }
    return found.join(QStringLiteral("; ")) + QStringLiteral(" (cycle: ") + spoken.join(QStringLiteral(" → ")) +
           QStringLiteral(")");
}

DialogTabs walkDialogTabs(ResponsiveDialog* dialog)
{
    DialogTabs tabs;
    settle();
    // Keys reach only the active window, and with none active the focus the dialog hands on is
    // nobody's: every Tab would start again from the dialog's first control. A dialog opens in the
    // window the user works in, so the walk makes that window the active one when something else
    // (a file dialog that just closed, say) left it inactive.
    if (QWidget* window = dialog->window(); !window->isActiveWindow()) {
        QApplication::setActiveWindow(window);
        settle();
    }
    // Read after the window was activated, since activation can move the focus that the walk takes
    // as its start.
    tabs.dialogName = spokenName(dialog);
    QWidget* start = focusOf(dialog);
    if (!inside(dialog, start) || start == dialog) {
        tabs.outside << QStringLiteral("the dialog opened without the focus on a control of its own (on ") +
                            describeWidget(start) + QStringLiteral(")");
    }
    QList<QWidget*> met;
    if (start) {
        met.append(start);
        tabs.stops.append(start);
    }
    for (int step = 0; step < kMostStops && dialog; ++step) {
        QWidget* from = focusOf(dialog);
        QTest::keyClick(from ? from : dialog, Qt::Key_Tab);
        settle();
        QWidget* now = focusOf(dialog);
        // Tested before met, which also holds the start. From A, the stops B, C, A make a full
        // cycle; B, C, B end the walk at the second B with cycled still false.
        if (now == start) {
            tabs.cycled = true;
            break;
        }
        if (!now || met.contains(now)) {
            break;
        }
        met.append(now);
        tabs.stops.append(now);
    }
    for (const QPointer<QWidget>& stop : tabs.stops) {
        // A stop may have been destroyed by a later Tab; its QPointer is then null and there is
        // nothing left to describe.
        if (!stop) {
            continue;
        }
        const QString name = spokenName(stop);
        tabs.spoken << describeWidget(stop) + QStringLiteral(" \"") + name + QLatin1Char('"');
        // A stop outside the dialog is reported for that alone, even when it has no name either.
        if (!inside(dialog, stop)) {
            tabs.outside << describeWidget(stop);
        } else if (name.isEmpty()) {
            tabs.unnamedStops << describeWidget(stop);
        }
    }
    if (dialog) {
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (isPressable(dialog, button) && !reached(met, button)) {
                tabs.missedButtons << describeWidget(button) + QStringLiteral(" \"") + spokenName(button) +
                                          QLatin1Char('"');
            }
        }
    }
    return tabs;
}

namespace {

EscapeOutcome outcomeOf(const QPointer<ResponsiveDialog>& alive)
{
    settle();
    EscapeOutcome outcome;
    // A deleted dialog counts as closed, and its answer stays unset because there is no object
    // left to ask.
    outcome.closed = !alive || !alive->isVisible();
    if (alive) {
        outcome.answer = alive->answer();
    }
    return outcome;
}

}  // namespace

QAbstractButton* cancellingButton(ResponsiveDialog* dialog)
{
    if (QAbstractButton* escape = dialog->escapeButton(); escape && escape->isVisibleTo(dialog) && escape->isEnabled()) {
        return escape;
    }
    const QStringList words{tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
                            tolvane::tr(QStringLiteral("common.close"), QStringLiteral("关闭"))};
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        // The '&' that marks a shortcut letter is removed first, so "&Cancel" matches "Cancel".
        if (isPressable(dialog, button) && words.contains(button->text().remove(QLatin1Char('&')).trimmed())) {
            return button;
        }
    }
    return nullptr;
}

EscapeOutcome clickToClose(ResponsiveDialog* dialog, QAbstractButton* button)
{
    // Guarded before the click, because the click may delete the dialog.
    QPointer<ResponsiveDialog> alive(dialog);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    return outcomeOf(alive);
}

EscapeOutcome pressEscape(ResponsiveDialog* dialog)
{
    QPointer<ResponsiveDialog> alive(dialog);
    QWidget* focus = focusOf(dialog);
    QTest::keyClick(inside(dialog, focus) ? focus : dialog, Qt::Key_Escape);
    return outcomeOf(alive);
}

}  // namespace tolvane::test
