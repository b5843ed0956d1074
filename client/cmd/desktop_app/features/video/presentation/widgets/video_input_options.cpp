#include "features/video/presentation/widgets/video_input_options.h"

#include "core/i18n/tr.h"

namespace tolvane {

ToolFileInput::Options videoInputOptions(ToolFileInput::Options options)
{
    options.look = ToolFileInput::Look::tintedCard;
    options.acceptsDrops = false;
    options.key = QStringLiteral("video_full_pick_file");
    options.partsKey = QStringLiteral("video_file");
    options.glyph = QStringLiteral("movie_creation");
    if (options.title.isEmpty()) {
        options.title = tolvane::tr(QStringLiteral("video_tools.file_selector.select_video"), QStringLiteral("Select video file"));
    }
    if (options.subtitle.isEmpty()) {
        options.subtitle = tolvane::tr(QStringLiteral("video_tools.file_selector.supported_video_formats"),
                                       QStringLiteral("Supports MP4, AVI, MKV and more"));
    }
    options.pickFilesLabel = tolvane::tr(QStringLiteral("video_tools.file_selector.browse"), QStringLiteral("Browse files"));
    return options;
}

}  // namespace tolvane
