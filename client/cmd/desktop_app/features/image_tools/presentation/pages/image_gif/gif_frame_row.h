#pragma once

// One row of the GIF maker's frame list: the frame's thumbnail (framed in the warning colour while
// it is the current frame), "帧 {n}" and its duration, and a remove button. Made once for its
// frame; `setFrame` sets its place in the list, its duration and whether it is current in place.

#include "features/image_tools/presentation/pages/image_gif/gif_state.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;

namespace tolvane {

class ThumbnailCache;

class GifFrameRow : public QWidget {
    Q_OBJECT
public:
    // The thumbnail's side: the copies the rows draw are read at it.
    static constexpr int kThumbSide = 40;

    // `onRemove` is told the row's place in the list as it stands at the press.
    GifFrameRow(ThumbnailCache& cache, QString path, std::function<void(int position)> onRemove, QWidget* parent = nullptr);

    void setFrame(const GifFrameItem& frame, int position, bool current);
    const QString& path() const { return path_; }
    int position() const { return position_; }

private:
    class Thumbnail;

    ThumbnailCache& cache_;
    QString path_;
    int position_ = -1;
    bool current_ = false;
    bool filled_ = false;  // the chosen row's fill set once it first was
    std::optional<int> durationMs_;
    Thumbnail* thumb_;
    QLabel* name_;
    QLabel* duration_;
    QToolButton* remove_;
};

}  // namespace tolvane
