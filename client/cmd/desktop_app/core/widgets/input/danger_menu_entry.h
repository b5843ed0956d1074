#pragma once

// A destructive entry of a menu (删除 and the like): after a divider, in the status theme's error
// colour, which a plain action cannot carry. Its holder keeps the menu's entry height, as the
// theme's button rule would set the button's own.
//
//   addDangerMenuEntry(menu, tr("common.delete", "删除"), "delete", 48, [this] { remove(); });

#include <QString>

#include <functional>

class QMenu;
class QWidgetAction;

namespace tolvane {

// `chosen` runs on a click, then the menu closes. The key names both the action and its button.
QWidgetAction* addDangerMenuEntry(QMenu* menu, const QString& label, const QString& key, int height,
    std::function<void()> chosen);

} // namespace tolvane
