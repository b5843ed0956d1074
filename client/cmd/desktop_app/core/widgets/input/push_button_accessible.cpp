#include "core/widgets/input/push_button_accessible.h"

#include <QAccessibleWidget>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>

namespace tolvane {

namespace {

// The text a screen reader says for a label with mnemonics: "&Save" is "Save", "R&&D" is "R&D".
QString withoutMnemonics(const QString& label)
{
    QString spoken;
    spoken.reserve(label.size());
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label.at(i) == u'&') {
            if (i + 1 < label.size() && label.at(i + 1) == u'&') {
                spoken.append(u'&');
                ++i;
            }
            continue;
        }
        spoken.append(label.at(i));
    }
    return spoken;
}

// Spoken and stated as Qt speaks a push button; only the toggle of a checkable one differs. Its
// role and actions are read from the button as it is now: the interface may be made (by a screen
// reader listening while the button is built) before the button is made checkable.
class PushButtonAccessible final : public QAccessibleWidget {
public:
    explicit PushButtonAccessible(QPushButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QAccessible::Role role() const override
    {
        if (button()->menu()) {
            return QAccessible::ButtonMenu;
        }
        return button()->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
    }

    QString text(QAccessible::Text kind) const override
    {
        QString said;
        if (kind == QAccessible::Name) {
            said = button()->accessibleName();
            if (said.isEmpty()) {
                said = withoutMnemonics(button()->text());
            }
        } else if (kind == QAccessible::Accelerator) {
            said = button()->isDefault() ? QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText)
                                         : QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        }
        return said.isEmpty() ? QAccessibleWidget::text(kind) : said;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = button()->isCheckable();
        state.checked = button()->isChecked();
        state.pressed = button()->isDown();
        state.defaultButton = button()->isDefault();
        state.hasPopup = button()->menu() != nullptr;
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (button()->isEnabled()) {
            if (button()->menu()) {
                names << showMenuAction();
            } else {
                names << (button()->isCheckable() ? toggleAction() : pressAction());
            }
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (!button()->isEnabled()) {
            return;
        }
        if (name == toggleAction() && button()->isCheckable()) {
            // A click, as the mouse and Space make: pressed, toggled, clicked, in that order, so
            // that a row keeping one choice on its clicks hears this one too.
            button()->click();
        } else if (name == pressAction() || name == showMenuAction() || name == toggleAction()) {
            // Later, as Qt does: a press may open a dialog, which must not wait inside the reader's call.
            if (button()->menu()) {
                button()->showMenu();
            } else {
                button()->animateClick();
            }
        } else {
            QAccessibleWidget::doAction(name);
        }
    }

private:
    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
};

// Asked at the push button's own step of the class chain only, so that an interface of a subclass
// (installed for its class) is found first.
QAccessibleInterface* pushButtonAccessible(const QString& className, QObject* object)
{
    auto* button = className == QLatin1String("QPushButton") ? qobject_cast<QPushButton*>(object) : nullptr;
    return button ? new PushButtonAccessible(button) : nullptr;
}

}  // namespace

void installPushButtonAccessible()
{
    static const bool installed = [] {
        QAccessible::installFactory(pushButtonAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace tolvane
