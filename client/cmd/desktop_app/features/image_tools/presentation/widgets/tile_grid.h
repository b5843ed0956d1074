#pragma once

// Tiles in rows, each at most `maxTileWidth` wide with `spacing` between and `aspect` (width to
// height) as its shape; with setGrowsToTiles, taller when a tile needs more height at that width
// (its heightForWidth), all tiles of the grid alike. The grid's height follows its width.

#include <QList>
#include <QWidget>

namespace tolvane {

class TileGrid : public QWidget {
    Q_OBJECT
public:
    TileGrid(QList<QWidget*> tiles, int maxTileWidth, int spacing, double aspect = 1.0, QWidget* parent = nullptr);
    // Lays `tiles` out in their order: the new ones taken in, those no longer given hidden (they
    // stay the caller's to delete), none deleted here.
    void setTiles(QList<QWidget*> tiles);
    // Lays `tiles` out after those there, which stay where they are: a grid given its tiles a few
    // at a time costs what they cost.
    void appendTiles(const QList<QWidget*>& tiles);
    void setAspect(double aspect);
    void setGrowsToTiles(bool grows);
    void setMaxTileWidth(int maxTileWidth);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    int columnsFor(int width) const;
    // The height of every tile at a tile width of `side`.
    int tileHeightFor(int side) const;
    const QList<QWidget*>& tiles() const { return tiles_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Places the tiles from `first` on, and sets the grid's least height to what they take.
    void placeFrom(int first);
    QList<QWidget*> tiles_;
    int maxTileWidth_;
    int spacing_;
    double aspect_;
    bool growsToTiles_ = false;
};

}  // namespace tolvane
