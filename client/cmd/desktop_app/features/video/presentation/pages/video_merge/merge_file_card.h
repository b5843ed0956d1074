#pragma once

// The card of one merge input: its position above a drag handle, a movie icon, the file name above
// its duration and size chips, and a delete button. The page's reorderable list carries it.

#include "features/video/presentation/pages/video_merge/merge_video_item.h"

#include <QString>

#include <chrono>
#include <functional>

class QWidget;

namespace tolvane {

// Its corners, which the list's lifted drag follows.
inline constexpr double kMergeFileCardRadius = 12;

QWidget* mergeFileCard(const MergeVideoItem& item, int index, std::function<void()> onRemove,
                       const std::function<QString(std::chrono::microseconds)>& formatDuration);

}  // namespace tolvane
