#pragma once

// One row of the GIF maker's frame list: the frame's thumbnail (framed in the warning colour while
// it is the current frame), "帧 {n}" and its duration, and a remove button. `setFrame` sets it in
// place to its frame, its place in the list, its duration and whether it is current; the list
// hands a row scrolled out of sight to another frame the same way.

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
    // Every row's height: the list lays out the rows it has not made from it.
    static constexpr int kHeight = 56;

    // `onRemove` is told the row's place in the list as it stands at the press.
    GifFrameRow(ThumbnailCache& cache, QString path, std::function<void(int position)> onRemove, QWidget* parent = nullptr);

    void setFrame(const GifFrameItem& frame, int position, bool current);
    const QString& path() const { return path_; }
    int position() const { return position_; }

private:
    class Thumbnail;

    // Draws the thumbnail again once the copy of `path` arrives.
    void waitForCopy();

    ThumbnailCache& cache_;
    QString path_;
    // The context of the wait for the copy: gone with the frame shown, so a row handed on does not
    // keep the reads of the frames it showed before.
    QObject* waitsForCopy_ = nullptr;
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
