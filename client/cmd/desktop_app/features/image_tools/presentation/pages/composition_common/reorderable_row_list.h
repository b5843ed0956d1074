#pragma once

// The frame and layer lists: frameless, transparent, their rows dragged into a new order. A move
// is handed to `onMoved` (the moved row and the row it was dropped before, as the model reports
// them) on a later turn of the event loop, once the view has finished the drop, so that the page
// may rebuild the list; nothing is reported once `page` is gone.
//
//   auto* list = reorderableRowList(QStringLiteral("gif_frame_list"), this, [this](int from, int to) { reorderFrame(from, to); });

#include <QString>

#include <functional>

class QListWidget;
class QObject;

namespace tolvane {

QListWidget* reorderableRowList(const QString& objectName, QObject* page, std::function<void(int from, int to)> onMoved);

}  // namespace tolvane
