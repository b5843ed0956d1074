#pragma once

// Cards in square cells, as many columns as fit 300 wide (one to four), 16 between cells and 16
// around; the grid is as tall as its rows, for a scroll area around it.

#include <QList>
#include <QWidget>

namespace tolvane {

class SquareCardGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSpacing = 16;

    explicit SquareCardGrid(QWidget* parent = nullptr);

    // Places the cards in their order; a card no longer given is its keeper's to retire (KeyedWidgets).
    void setCards(const QList<QWidget*>& cards);
    const QList<QWidget*>& cards() const { return cards_; }
    int columns() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QList<QWidget*> cards_;
};

} // namespace tolvane
