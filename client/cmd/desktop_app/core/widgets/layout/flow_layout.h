#pragma once

#include <QLayout>
#include <QList>

namespace tolvane {

// Items left to right, wrapping to a new line when the width runs out. An item wider than a
// whole line takes the line's width. An item whose height depends on its width (wrapped text, a
// flow of its own) is as tall as it needs at the width it takes.
class FlowLayout : public QLayout {
public:
    FlowLayout(int horizontalSpacing, int verticalSpacing, QWidget* parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    // Preferred: everything on one line.
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    // New gaps between items and between lines, for a view that takes another form in place.
    void setItemSpacing(int horizontal, int vertical);
    // Every item of a line takes the line's height (cards of a grid), instead of its own.
    void setItemsFillTheirLine(bool fill) { itemsFillTheirLine_ = fill; }
    // A grid instead of a flow: as many columns as there is room for at `width` or less each, so
    // that the columns fill the line, every item as wide as its column. Zero: the items' own widths.
    void setColumnsAtMost(int width);
    // The columns a line of `width` holds in that grid (1 when there is no grid).
    int columnsFor(int width) const;

private:
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
    int horizontalSpacing_;
    int verticalSpacing_;
    bool itemsFillTheirLine_ = false;
    int columnsAtMost_ = 0;
};

}  // namespace tolvane
