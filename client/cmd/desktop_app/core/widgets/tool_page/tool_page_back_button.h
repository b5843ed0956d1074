#pragma once

// The back button of the tool pages' app bars: the "arrow_back" glyph, keyed "tool_page_back",
// its tooltip the translation of "tool_page.back" (`fallback` where there is none). A
// click calls `onBack` when one is set, for as long as `context` lives.
//
//   back_ = toolPageBackButton(QStringLiteral("返回"), params.onBack, this);

#include <QString>

#include <functional>

class QObject;
class QToolButton;

namespace tolvane {

QToolButton* toolPageBackButton(const QString& fallback, std::function<void()> onBack, QObject* context);

}  // namespace tolvane
