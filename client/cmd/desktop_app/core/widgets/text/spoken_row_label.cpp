#include "core/widgets/text/spoken_row_label.h"

#include <QAbstractButton>
#include <QWidget>

namespace tolvane {

namespace {

bool takesTab(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) != 0;
}

// A button says its text; any other control only the name it was given.
bool hasOwnName(const QWidget* widget)
{
    if (!widget->accessibleName().trimmed().isEmpty()) {
        return true;
    }
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    return button != nullptr && !button->text().trimmed().isEmpty();
}

// A part of a control that takes Tab (a spin box's field, a drop-down's list) is the control's.
bool insideControl(const QWidget* widget, const QWidget* holder)
{
    for (const QWidget* above = widget->parentWidget(); above != nullptr && above != holder; above = above->parentWidget()) {
        if (above->isWindow() || takesTab(above)) {
            return true;
        }
    }
    return widget->isWindow();
}

}  // namespace

void nameControlByLabel(QWidget* holder, const QString& label)
{
    if (holder == nullptr || label.trimmed().isEmpty()) {
        return;
    }
    if (takesTab(holder)) {
        if (!hasOwnName(holder)) {
            holder->setAccessibleName(label);
        }
        return;
    }
    QWidget* unnamed = nullptr;
    for (QWidget* control : holder->findChildren<QWidget*>()) {
        if (!takesTab(control) || hasOwnName(control) || insideControl(control, holder)) {
            continue;
        }
        if (unnamed != nullptr) {
            return;
        }
        unnamed = control;
    }
    if (unnamed != nullptr) {
        unnamed->setAccessibleName(label);
    }
}

}  // namespace tolvane
