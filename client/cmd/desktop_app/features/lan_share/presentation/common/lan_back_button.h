#pragma once

// The "返回" button that leads a pushed LAN page's app bar: a click takes `page` off the page
// stack it was pushed on (nothing when it is not on one).
//
//   bar->setLeading(lanPagePopButton(this, QStringLiteral("lan_topology_back")));

#include <QString>

class QToolButton;
class QWidget;

namespace tolvane {

QToolButton* lanPagePopButton(QWidget* page, const QString& key);

} // namespace tolvane
