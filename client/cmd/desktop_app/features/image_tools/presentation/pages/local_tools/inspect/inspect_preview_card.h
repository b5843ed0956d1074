#pragma once

// The preview card of an inspector's result: the picture fitted on a checkerboard, the file name
// and a replace button.

#include <QString>
#include <QWidget>

#include <functional>

namespace tolvane {

QWidget* inspectPreviewCard(const QString& path, const QString& replaceLabel, std::function<void()> onReplace);

}  // namespace tolvane
