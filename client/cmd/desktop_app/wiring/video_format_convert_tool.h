#pragma once

// The video catalogue's format conversion card: the convert tools' conversion page for videos,
// joined here so that neither family includes the other.
//
//   videoToolsPage->setOtherTools(buildVideoFormatConvertTool);

#include <QString>

class QWidget;

namespace tolvane {

struct VideoToolContext;

// None for any id but "format_convert".
QWidget* buildVideoFormatConvertTool(const QString& id, const VideoToolContext& context);

}  // namespace tolvane
