#pragma once

// The grid of feature cards: as many columns as cells of at most 320 wide fit (400 from a width
// of 1600 on), 20 apart both ways, cells at the ratio 1.4 (1.6 from 1600 on). A card is made once
// per feature (by its route): a search shows those it names and hides the others.

#include "features/home/presentation/models/home_feature_item.h"

#include <QHash>
#include <QWidget>

#include <functional>

namespace tolvane {

class FeatureCard;

struct HomeGridMetrics {
    static constexpr double spacing = 20;
    static constexpr double wideFrom = 1600;

    double maxCellWidth = 320;
    double aspectRatio = 1.4;
    int columns = 1;
    double cellWidth = 0;

    static HomeGridMetrics forWidth(double width);
};

class HomeFeatureGrid : public QWidget {
    Q_OBJECT
public:
    explicit HomeFeatureGrid(std::function<void(const QString& route)> onOpen, QWidget* parent = nullptr);

    void setItems(const QList<HomeFeatureItem>& items);
    QList<QWidget*> cards() const { return cards_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    std::function<void(const QString&)> onOpen_;
    QList<QWidget*> cards_;                 // those shown, in the items' order
    QHash<QString, FeatureCard*> byRoute_;  // every card made

};

}  // namespace tolvane
