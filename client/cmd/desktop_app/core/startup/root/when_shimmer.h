#pragma once

// Shows an asynchronous value as its data, its error, or shimmering placeholder rows while it
// loads (a value being refreshed keeps showing its data):
//
//   layout->addWidget(whenShimmer<QList<Project>>(state,
//       [](const QList<Project>& projects) { return new ProjectList(projects); },
//       [](const std::exception_ptr&, const QString&) { return new ErrorText(); },
//       [] { return new ShimmerListTile(); }, 5));

#include "core/state/async_value.h"

#include <QWidget>

#include <functional>

namespace tolvane {

// The loading view: `count` rows (at least one) 12 pixels apart inside the shimmer; a scrollable
// list when the parent bounds its height, else a column as tall as its rows.
QWidget* shimmerSkeleton(const std::function<QWidget*()>& skeletonBuilder, int count,
                         bool boundedHeight);

template <typename T>
QWidget* whenShimmer(const AsyncValue<T>& value, const std::function<QWidget*(const T&)>& data,
                     const std::function<QWidget*(const std::exception_ptr&, const QString&)>& error,
                     const std::function<QWidget*()>& skeletonBuilder, int skeletonCount,
                     bool boundedHeight = true)
{
    if (value.hasError()) {
        return error(value.error(), value.errorText());
    }
    if (value.hasValue()) {
        return data(value.value());
    }
    return shimmerSkeleton(skeletonBuilder, skeletonCount, boundedHeight);
}

}  // namespace tolvane
