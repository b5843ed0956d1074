/*
 * Calls the builder once per placeholder row and wraps the rows, scrollable or not, in one
 * shimmer.
 */
#include "core/startup/root/when_shimmer.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/shimmer.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kSkeletonGap = 12;
}  // namespace

QWidget* shimmerSkeleton(const std::function<QWidget*()>& skeletonBuilder, int count,
                         bool boundedHeight)
{
    // Zero and negative counts also give one row, with no gap or scroll area whatever
    // boundedHeight says.
    if (count <= 1) {
        return new ShimmerLoading(skeletonBuilder());
    }
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("shimmer_skeleton_rows"));
    auto* layout = columnLayout(column, {0, 0, 0, 0}, 0);
    for (int row = 0; row < count; ++row) {
        layout->addWidget(skeletonBuilder());
        // The last row is followed by a gap too: 5 rows add 60 pixels, not 48.
        layout->addSpacing(kSkeletonGap);
    }
    if (!boundedHeight) {
        return new ShimmerLoading(column);
    }
    auto* list = new QScrollArea;
    list->setObjectName(QStringLiteral("shimmer_skeleton_list"));
    list->setFrameShape(QFrame::NoFrame);
    list->setWidgetResizable(true);
    list->setWidget(column);
    return new ShimmerLoading(list);
}

}  // namespace tolvane
