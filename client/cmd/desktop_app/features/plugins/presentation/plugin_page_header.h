#pragma once

// The top row of the plug-in manager's full pages: the back button and the page's title; the
// caller adds what follows the title and the closing stretch.
//
//   auto* bar = pluginPageHeaderRow(this, QStringLiteral("plugin_settings_back"), plugin.info.name,
//       [this] { emit backRequested(); });

#include <QString>

#include <functional>

class QHBoxLayout;
class QWidget;

namespace tolvane {

// `onBack` runs on the back button's click while `page` lives.
QHBoxLayout* pluginPageHeaderRow(QWidget* page, const QString& backKey, const QString& title, std::function<void()> onBack);

} // namespace tolvane
