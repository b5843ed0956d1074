#pragma once

// A holder that keeps `content` in the middle of the space it is given: centred across, with
// equal stretches above and below (the style's own margins around it).
//
//   body->addWidget(centredContentHolder(new EmptyState(...)), 1);

class QWidget;

namespace tolvane {

QWidget* centredContentHolder(QWidget* content);

} // namespace tolvane
