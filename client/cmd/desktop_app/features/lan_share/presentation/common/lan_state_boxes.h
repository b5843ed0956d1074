#pragma once

// The boxes a LAN list shows in place of its items: the shimmering skeleton while the first
// load runs, and the centred column that holds an error or an empty notice.
//
//   body->addWidget(lanSkeletonList(QStringLiteral("lan_remote_loading"), {16, 12, 16, 12}, 8, 48));
//   QVBoxLayout* column = addLanCentredColumn(body, QStringLiteral("lan_x_empty"));

#include "core/widgets/layout/box_layout.h"

#include <QMargins>
#include <QString>

class QVBoxLayout;
class QWidget;

namespace tolvane {

// `rows` card skeletons of `tileHeight` pixels, pushed to the top; `key` names the box when given.
QWidget* lanSkeletonList(const QString& key, const QMargins& margins, int rows, int tileHeight);

// Adds to `body` a box named `key` whose column, returned, already opens with a stretch: the
// caller adds its widgets and a closing stretch.
QVBoxLayout* addLanCentredColumn(QVBoxLayout* body, const QString& key, int spacing = kStyleSpacing);

} // namespace tolvane
