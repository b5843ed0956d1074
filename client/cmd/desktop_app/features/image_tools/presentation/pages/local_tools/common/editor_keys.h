#pragma once

// The automation keys of an image editor's own widgets. Each starts with its tool's key, so one
// page's keys are found by its prefix: a fixed part, or a part and the choice it stands for.
//
//   constexpr QStringView kKey = u"image_crop";
//   appButton(..., editorKey(kKey, u"reset"));             // image_crop_reset
//   appButton(..., editorKey(kKey, u"ratio", ratio.id));  // image_crop_ratio_16:9

#include "core/widgets/tool_page/tool_part_keys.h"

#include <QString>
#include <QStringView>

namespace tolvane {

inline QString editorKey(QStringView tool, QStringView part)
{
    return toolPartKey(tool.toString(), part);
}

inline QString editorKey(QStringView tool, QStringView part, QStringView choice)
{
    return editorKey(tool, part).append(QLatin1Char('_')).append(choice);
}

}  // namespace tolvane
