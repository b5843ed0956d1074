#pragma once

// The scrolling page grid of the split and extraction pages. It lays out `count` fixed-size tiles
// in rows (spacing and margin as given) but makes a tile only when its row scrolls into view, so a
// document with thousands of pages costs only the tiles the user has seen. Made tiles are kept.

#include <QScrollArea>
#include <QSize>

#include <functional>
#include <vector>

namespace tolvane::document_tools {

class PageTileGrid : public QScrollArea {
    Q_OBJECT
public:
    // Makes the tile of page `pageNumber` (1-based); the grid parents and places it.
    using TileBuilder = std::function<QWidget*(int pageNumber)>;

    PageTileGrid(int count, QSize tileSize, TileBuilder build, QWidget* parent = nullptr);

    int count() const { return int(tiles_.size()); }
    int builtCount() const;
    // Null while the tile of that page has not been made yet.
    QWidget* tileOf(int pageNumber) const;
    int columnCount() const;
    int contentHeight() const;

    static constexpr int kSpacing = 12;
    static constexpr int kMargin = 16;

protected:
    bool viewportEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void relayout();
    void buildVisible();
    QRect tileRect(int index) const;

    QSize tileSize_;
    TileBuilder build_;
    QWidget* content_;
    std::vector<QWidget*> tiles_;
};

}  // namespace tolvane::document_tools
