#pragma once

// The quiet card of a convert page's settings that explains the tool or gives advice: a light
// bulb and a title over a wrapped line.
//
//   sections.append(convertTipCard(tr(..., "提示"), tr(..., "建议使用 512×512 像素以上的正方形 PNG 图片作为源图")));

#include <QString>

class QWidget;

namespace tolvane {

QWidget* convertTipCard(const QString& title, const QString& text);

}  // namespace tolvane
