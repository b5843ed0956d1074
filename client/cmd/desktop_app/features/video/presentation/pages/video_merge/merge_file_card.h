#pragma once

// The card of one merge input: its position above a drag handle, a movie icon, the file name above
// its duration and size chips, and a delete button. The page's reorderable list carries it; a card
// stays with its file while the list changes, and takes its new position in place. A screen
// reader reads it as a list item named by the file, its duration and its size.

#include "features/video/presentation/pages/video_merge/merge_video_item.h"

#include "core/widgets/cards/tinted_box.h"

#include <QString>

#include <chrono>
#include <functional>

class QLabel;
class QToolButton;

namespace tolvane {

// Its corners, which the list's lifted drag follows.
inline constexpr double kMergeFileCardRadius = 12;

class MergeFileCard : public TintedBox {
    Q_OBJECT
public:
    // `onRemove` is told the card's place when its delete button is pressed; the card has no place
    // until it is given one.
    MergeFileCard(const MergeVideoItem& item, std::function<void(int index)> onRemove,
                  const std::function<QString(std::chrono::microseconds)>& formatDuration, QWidget* parent = nullptr);

    // The card's place in the list, counted from 0: its tab shows it counted from 1, and its
    // delete button's key names it.
    void setIndex(int index);
    int index() const { return index_; }

private:
    int index_ = -1;
    QLabel* position_;
    QToolButton* remove_;
};

}  // namespace tolvane
