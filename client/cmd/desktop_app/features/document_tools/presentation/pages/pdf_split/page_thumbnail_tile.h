#pragma once

// One page of the split page's grid: the page's thumbnail filling the tile (a spinner glyph while
// thumbnails load, a document icon when there is none), its number at the bottom, and the marked
// look (primary border, check badge) when marked. A click asks the owner to toggle it.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>

namespace tolvane {

class PageThumbnailTile : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 160;  // width ÷ height 0.75

    // `accent` colours a marked tile (the theme's primary when invalid).
    PageThumbnailTile(int pageNumber, const QByteArray& thumbnail, bool loading, bool marked,
                      std::function<void(int)> onToggle, QWidget* parent = nullptr, QColor accent = {});

    // Its page's thumbnail once drawn (empty: none yet, or none could be drawn), in place.
    void setThumbnail(const QByteArray& thumbnail, bool loading);
    bool isMarked() const { return marked_; }
    void setMarked(bool marked);
    int pageNumber() const { return pageNumber_; }
    bool hasImage() const { return !image_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int pageNumber_;
    QByteArray shownThumbnail_;
    QImage image_;
    bool loading_;
    bool marked_;
    std::function<void(int)> onToggle_;
    QColor accent_;
};

}  // namespace tolvane
