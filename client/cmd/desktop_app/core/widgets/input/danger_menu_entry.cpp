/*
 * Puts a real button inside a menu through a QWidgetAction, after a separator. The menu owns the
 * action, and the action owns the holder once it is its default widget.
 */
#include "core/widgets/input/danger_menu_entry.h"

#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"

#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace tolvane {

QWidgetAction* addDangerMenuEntry(QMenu* menu, const QString& label, const QString& key, int height,
    std::function<void()> chosen)
{
    menu->addSeparator();
    auto* item = new QWidgetAction(menu);
    auto* holder = new QWidget;
    holder->setFixedHeight(height);
    auto* column = columnLayout(holder, {0, 0, 0, 0});
    QPushButton* button = appButton(ButtonVariant::text, label, key);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button->setStyleSheet(QStringLiteral("color: %1; text-align: left; padding: 0 16px;").arg(statusVisual(menu).error.name()));
    column->addWidget(button);
    item->setDefaultWidget(holder);
    item->setObjectName(key);
    menu->addAction(item);
    QObject::connect(button, &QPushButton::clicked, menu, [menu, chosen = std::move(chosen)] {
        // `chosen` may delete the menu, so the pointer is guarded before the call and tested after
        // it. The close is explicit because a click on an embedded button does not trigger the
        // menu's action.
        QPointer<QMenu> open = menu;
        chosen();
        if (open)
            open->close();
    });
    return item;
}

} // namespace tolvane
