#pragma once

// The loading, error and empty views the category and review panels share, each made once: its
// texts are bound (to the language, and the error's message to `follow`).

#include "core/widgets/binding/bound_part.h"

#include <QString>

#include <functional>

class QWidget;

namespace tolvane {

// Six card-shaped placeholders under a shimmer.
QWidget* classifierSkeleton();
// Centred: the glyph, the title (in the error colour when `errorTitle`), the public message and a
// retry button.
QWidget* classifierErrorView(const QString& glyph, const Follow& follow, std::function<QString()> title,
    std::function<QString()> message, std::function<void()> onRetry, bool errorTitle);
QWidget* classifierEmptyView(const QString& glyph, std::function<QString()> title, std::function<QString()> hint,
    std::function<QString()> actionLabel, const QString& actionKey, std::function<void()> onAction);
// A right-aligned refresh button above a list.
QWidget* classifierRefreshRow(std::function<void()> onRefresh);

} // namespace tolvane
