#pragma once

// The video file block once a video is chosen, held by the file input's tinted card: a decorative
// preview strip (a slate gradient, a large faint glyph, a play badge and the duration in its
// corner; nothing plays), the file's name and detail beside a tile, and a button to choose again.
// Keys: video_file_preview_strip, video_file_name, video_file_reselect.
//
//   options.content = videoChosenFileView({.name = name, .detail = size, .duration = length},
//                                         [&page] { launchGuarded(page.pickFile()); });

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace tolvane {

struct VideoChosenFile {
    QString name;
    std::optional<QString> detail;    // the line under the name (its size)
    std::optional<QString> duration;  // the strip's badge
};

QWidget* videoChosenFileView(const VideoChosenFile& file, std::function<void()> reselect);

}  // namespace tolvane
