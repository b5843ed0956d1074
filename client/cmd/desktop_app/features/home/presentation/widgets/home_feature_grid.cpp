/*
 * Places the feature cards by hand instead of through a Qt layout. setItems() decides which cards
 * show, and place() sets their geometry. Both place() and heightForWidth() take their numbers from
 * HomeGridMetrics::forWidth(), so the height reported to the parent matches the rows drawn.
 */
#include "features/home/presentation/widgets/home_feature_grid.h"

#include "core/widgets/cards/feature_card.h"

#include <cmath>

namespace tolvane {

HomeGridMetrics HomeGridMetrics::forWidth(double width)
{
    HomeGridMetrics metrics;
    if (width >= wideFrom) {
        metrics.maxCellWidth = 400;
        metrics.aspectRatio = 1.6;
    }
    // A width of 1000 gives 1000 / 340 = 2.94, so 3 columns, and cells of (1000 - 40) / 3 = 320.
    // Width 0 is lifted to one column, which keeps the divisions by the column count valid.
    metrics.columns = std::max(1, static_cast<int>(std::ceil(width / (metrics.maxCellWidth + spacing))));
    metrics.cellWidth = std::max(0.0, (width - spacing * (metrics.columns - 1)) / metrics.columns);
    return metrics;
}

HomeFeatureGrid::HomeFeatureGrid(std::function<void(const QString&)> onOpen, QWidget* parent)
    : QWidget(parent), onOpen_(std::move(onOpen))
{
    setObjectName(QStringLiteral("home_feature_grid"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Routes must be unique within the list, since two items with the same route would share one card.
// An existing card gets new texts and accent; its icon and automation key stay as first made.
void HomeFeatureGrid::setItems(const QList<HomeFeatureItem>& items)
{
    QList<QWidget*> shown;
    for (const auto& item : items) {
        FeatureCard* card = byRoute_.value(item.route);
        if (card) {
            card->setFeature(item.title(), item.description(), item.accent);
        } else {
            // The route is copied into the callback because `item` only refers to an element of
            // the caller's list.
            card = new FeatureCard(item.icon, item.title(), item.description(), item.accent,
                                   [this, route = item.route] { onOpen_(route); }, item.automationKey(), this);
            byRoute_.insert(item.route, card);
        }
        shown.append(card);
    }
    for (FeatureCard* card : std::as_const(byRoute_)) {
        card->setVisible(shown.contains(card));
    }
    // Changed texts or accents alone move nothing, as positions depend only on the width and on
    // the cards' order and number.
    if (shown != cards_) {
        cards_ = shown;
        place();
        updateGeometry();
    }
}

int HomeFeatureGrid::heightForWidth(int width) const
{
    const auto metrics = HomeGridMetrics::forWidth(width);
    // Rounds up: 8 cards in 3 columns give (8 + 2) / 3 = 3 rows. At width 1000 that is 3 * 228.57
    // + 2 * 20, so 726. Without cards the gap term would be negative, hence the separate 0.
    const int rows = (static_cast<int>(cards_.size()) + metrics.columns - 1) / metrics.columns;
    const double cellHeight = metrics.cellWidth / metrics.aspectRatio;
    return rows == 0 ? 0 : static_cast<int>(std::ceil(rows * cellHeight + (rows - 1) * HomeGridMetrics::spacing));
}

void HomeFeatureGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void HomeFeatureGrid::place()
{
    const auto metrics = HomeGridMetrics::forWidth(width());
    const double cellHeight = metrics.cellWidth / metrics.aspectRatio;
    for (int i = 0; i < cards_.size(); ++i) {
        const int row = i / metrics.columns;
        const int column = i % metrics.columns;
        // Each position is rounded from the exact value, so rounding errors do not add up across
        // columns or rows.
        cards_[i]->setGeometry(qRound(column * (metrics.cellWidth + HomeGridMetrics::spacing)),
                               qRound(row * (cellHeight + HomeGridMetrics::spacing)),
                               qRound(metrics.cellWidth), qRound(cellHeight));
    }
    // Keeps a surrounding layout from squeezing the grid below the height of its rows.
    setMinimumHeight(heightForWidth(width()));
}

}  // namespace tolvane
