/*
 * Builds the placeholder boxes of a LAN list from plain widgets and stretches; the skeleton box is
 * returned for the caller to place, while the centred box is added to the body at once.
 */
#include "features/lan_share/presentation/common/lan_state_boxes.h"

#include "core/widgets/feedback/shimmer.h"

#include <QVBoxLayout>
#include <QWidget>

namespace tolvane {

QWidget* lanSkeletonList(const QString& key, const QMargins& margins, int rows, int tileHeight)
{
    auto* box = new QWidget;
    if (!key.isEmpty())
        box->setObjectName(key);
    auto* column = columnLayout(box, margins);
    for (int i = 0; i < rows; ++i)
        column->addWidget(new ShimmerLoading(new ShimmerCardTile(tileHeight)));
    // Takes up the spare height, so the tiles stay together at the top. With 0 rows it is all the
    // box contains.
    column->addStretch();
    return box;
}

QVBoxLayout* addLanCentredColumn(QVBoxLayout* body, const QString& key, int spacing)
{
    auto* box = new QWidget;
    box->setObjectName(key);
    auto* column = columnLayout(box, {24, 24, 24, 24}, spacing);
    // Centres the content only together with the caller's closing stretch; without that one,
    // everything sits at the bottom.
    column->addStretch();
    body->addWidget(box);
    return column;
}

} // namespace tolvane
