#pragma once

// The input list of a tool page that takes several files: one card a file, in the page's order,
// moved by dragging. A move is reported as (from, to) with `to` the row before the view removed
// the card, after the view has finished its own move, so the owner may rebuild the list then.
//
//   auto* list = new ReorderableCardList("pdf_merge_file_list", files.size(),
//                                        [this](int i) { return buildFileCard(i); },
//                                        [this](int from, int to) { onReorder(from, to); });

#include <QListWidget>

#include <functional>

namespace tolvane {

class ReorderableCardList : public QListWidget {
    Q_OBJECT
public:
    ReorderableCardList(const QString& key, int count, const std::function<QWidget*(int)>& buildCard,
                        std::function<void(int from, int to)> onReorder, QWidget* parent = nullptr);
};

}  // namespace tolvane
