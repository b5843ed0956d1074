#pragma once

// The back button of the image tools' app bars: the "arrow_back" glyph, keyed "image_tool_back",
// its tooltip the translation of "image_tools.common.back" (`fallback` where there is none). A
// click calls `onBack` when one is set, for as long as `context` lives.
//
//   back_ = imageToolBackButton(QStringLiteral("返回"), params.onBack, this);

#include <QString>

#include <functional>

class QObject;
class QToolButton;

namespace tolvane {

QToolButton* imageToolBackButton(const QString& fallback, std::function<void()> onBack, QObject* context);

}  // namespace tolvane
