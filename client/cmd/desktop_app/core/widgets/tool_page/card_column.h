#pragma once

// The column of a reorderable card list (reorderable_card_list.h) and how a screen reader reads
// it: the column as a list, each card in it as one of its items.
//
//   readCardColumnsAsLists();  // once, before the first column is read
//   auto* column = new CardColumn(viewport(), [this](QPainter& painter) { paintLandingLine(painter); });

#include <QWidget>

#include <functional>

class QPainter;

namespace tolvane {

// The widget that holds the cards one under the other, as tall as all of them; the list scrolls
// it. It draws what lies under the cards (the landing line in the gap a drop would fill).
class CardColumn : public QWidget {
public:
    CardColumn(QWidget* viewport, std::function<void(QPainter&)> paintUnder);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::function<void(QPainter&)> paintUnder_;
};

// Installs the reading of every CardColumn and of its cards, once for the application.
void readCardColumnsAsLists();

}  // namespace tolvane
