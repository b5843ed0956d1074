#pragma once

// The list of a tool page whose entries the user puts in order (its input files, a GIF's frames,
// the layers of an overlay): one card an entry, in the page's order, moved by dragging; frameless
// on a transparent ground. A move is reported as (from, to) with `to` the row before the view
// removed the card, after the view has finished its own move, so the owner may rebuild the list
// then; nothing is reported once the list is gone. The owner may add its rows itself (count 0).
//
//   auto* list = new ReorderableCardList("pdf_merge_file_list", files.size(),
//                                        [this](int i) { return buildFileCard(i); },
//                                        [this](int from, int to) { onReorder(from, to); });
//   auto* rows = new ReorderableCardList("gif_frame_list", 0, {}, onMoved, 0);   // rows added by the page

#include <QListWidget>

#include <functional>

namespace tolvane {

class ReorderableCardList : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kCardGap = 4;

    // `cardGap` is the view's spacing around each card.
    ReorderableCardList(const QString& key, int count, const std::function<QWidget*(int)>& buildCard,
                        std::function<void(int from, int to)> onReorder, int cardGap = kCardGap, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tolvane
