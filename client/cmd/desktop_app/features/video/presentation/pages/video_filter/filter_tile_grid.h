#pragma once

// The filter tiles in as many columns as the width holds tiles of 300 (one or two), redone
// whenever the width crosses that line.

#include <QList>
#include <QWidget>

class QGridLayout;

namespace tolvane {

class FilterTileGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxColumns = 2;
    static constexpr double kMinTileWidth = 300;

    explicit FilterTileGrid(QWidget* parent = nullptr);

    void addTile(QWidget* tile);
    int columnCount() const { return columns_; }
    static int columnsFor(double width);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(int columns);

    QGridLayout* grid_;
    QList<QWidget*> tiles_;
    int columns_ = 1;
};

}  // namespace tolvane
