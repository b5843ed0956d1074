#pragma once

// Builds the page a catalogue card opens: a full tool page of the video tools or a quick tool on
// the single-file page. None for an id without a page here (the format conversion is the convert
// tools' page, which the catalogue's owner builds).

#include "features/video/presentation/pages/common/video_tool_context.h"

#include <QString>

class QWidget;

namespace tolvane {

QWidget* buildVideoTool(const QString& id, const VideoToolContext& context);

}  // namespace tolvane
