#pragma once

// The loading, error and empty views the category and review panels share.

#include <QString>

#include <functional>

class QWidget;

namespace tolvane {

// Six card-shaped placeholders under a shimmer.
QWidget* classifierSkeleton();
// Centred: the glyph, the title (in the error colour when `errorTitle`), the public message and a
// retry button.
QWidget* classifierErrorView(const QString& glyph, const QString& title, const QString& message,
    std::function<void()> onRetry, bool errorTitle);
QWidget* classifierEmptyView(const QString& glyph, const QString& title, const QString& hint,
    const QString& actionLabel, const QString& actionKey, std::function<void()> onAction);
// A right-aligned refresh button above a list.
QWidget* classifierRefreshRow(std::function<void()> onRefresh);

} // namespace tolvane
