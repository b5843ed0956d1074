/*
 * Runs one chosen picture filter over a video. The constructor hands the base page its texts and
 * callbacks, and selected_ links the tiles to the call: a click stores the type and refreshes the
 * checked marks, and the call picks up whatever is selected when it is built. One tile is selected
 * from the start, so a run needs no test for a missing choice.
 */
#include "features/video/presentation/pages/video_filter/video_filter_page.h"

#include "features/video/presentation/pages/common/video_texts.h"
#include "features/video/presentation/pages/video_filter/filter_tile_grid.h"
#include "features/video/presentation/widgets/video_choice_chips.h"

#include "features/video/data/video_grpc_service_ops.h"
#include "features/video/domain/video_output_names.h"

#include "core/widgets/text/composed_text.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/theme/scheme_color_of.h"

#include <QPushButton>

namespace tolvane {

using namespace video_text;
namespace vd = brivanta::facade::video;

VideoFilterPage::VideoFilterPage(VideoToolContext context, QWidget* parent)
    : OneFileToolPage(context.feedback, context.picker, parent), service_(context.service),
      accent_(schemeColorOf(&ColorScheme::secondary))
{
    const VideoToolTexts texts{t("video_tools.filter.title", "Video filters"),
                               t("video_tools.filter.description", "Add visual filters such as grayscale, sepia, negative, and vignette"),
                               QStringLiteral("filter_vintage"), t("video_tools.filter.apply", "Apply filter"),
                               QStringLiteral("filter_vintage"), t("video_tools.common.select_video_file", "Select video file")};
    VideoRunWords words;
    words.inEnglish();
    words.completeTitle = {"video_tools.feedback.filter_complete_title", "Filter processing complete"};
    words.failed = {"video_tools.feedback.filter_failed", "Filter processing failed: {error}"};
    OneFileTool tool = videoOneFileTool(QStringLiteral("video_filter"), texts, accent_, words, context.onBack);
    // No video facts are passed and no check is set here, since the filter call needs just the
    // paths and the type, not the frame size.
    tool.body = videoBlocks({.texts = texts, .showsInfo = false, .settings = [this] { return buildSettings(); }});
    tool.wantedOutput = [](const QString& input, const QString& folder) {
        // Unlike the crop page, the chosen folder is passed on, matching the output row in the
        // settings. clip.mp4 becomes clip_filtered.mp4.
        return suffixedOutputPath(input, QStringLiteral("_filtered"), folder);
    };
    tool.call = [this](const QString&) { return filterCall(); };
    declare(std::move(tool));
}

void VideoFilterPage::selectFilter(FilterType filter)
{
    // Stored before refresh(), because the tiles' bindings compare their own type with selected_.
    selected_ = filter;
    refresh();
}

std::optional<OneFileCall> VideoFilterPage::filterCall() const
{
    // The filter is copied into the call, so choosing another tile during a run does not change
    // it. The service is a reference that must outlive the task, and the closure has to stay alive
    // as long as the coroutine that reads its captures.
    return [&service = service_, filter = selected_](QString input, ToolRunContext run) -> QCoro::Task<OneFileReply> {
        auto call = VideoGrpcServiceOps(service).transcodeVideoFilter(input, run.output(), filter);
        co_return videoReplyOf(co_await std::move(call));
    };
}

QWidget* VideoFilterPage::buildSettings()
{
    auto* panel = new QWidget;
    auto* column = settingsColumn(panel, 12);
    column->addWidget(videoOutputRowOf(*this, accent_));
    column->addWidget(themedLabel(t("video_tools.filter.choose_effect", "Choose filter effect"),
                                  styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    auto* grid = new FilterTileGrid;
    // A new filter needs just a row here: the id forms the tile's object name, and the two keys
    // are looked up when the text is composed.
    const struct {
        FilterType type;
        const char* glyph;
        const char* labelKey;
        const char* descKey;
        const char* id;
    } filters[] = {
        {vd::VideoFilterParams_FilterType_FILTER_GRAYSCALE, "filter_b_and_w", "video_tools.filter.option_grayscale",
         "video_tools.filter.option_grayscale_desc", "grayscale"},
        {vd::VideoFilterParams_FilterType_FILTER_SEPIA, "filter_vintage", "video_tools.filter.option_sepia",
         "video_tools.filter.option_sepia_desc", "sepia"},
        {vd::VideoFilterParams_FilterType_FILTER_NEGATIVE, "invert_colors", "video_tools.filter.option_negative",
         "video_tools.filter.option_negative_desc", "negative"},
        {vd::VideoFilterParams_FilterType_FILTER_VIGNETTE, "vignette", "video_tools.filter.option_vignette",
         "video_tools.filter.option_vignette_desc", "vignette"},
    };
    for (const auto& filter : filters) {
        // The chip starts without text, as setComposedText() below supplies it.
        auto* tile = videoChoiceChip(QString(), QStringLiteral("video_filter_") + QString::fromLatin1(filter.id),
                                     filter.type == selected_);
        // The table is local to this method, so the lambdas keep the type by value instead of
        // referring to the row.
        const FilterType type = filter.type;
        // Checked marks come from selected_ alone, so a click on the tile already chosen leaves it
        // checked.
        bindChecked(tile, updates(), [this, type] { return type == selected_; });
        // Name and description on two lines of one chip, worded again on a language switch.
        setComposedText(tile, [labelKey = QString::fromLatin1(filter.labelKey), descKey = QString::fromLatin1(filter.descKey)] {
            return tolvane::tr(labelKey) + QStringLiteral("\n") + tolvane::tr(descKey);
        });
        // One height for the tiles keeps the rows even when descriptions differ in length.
        tile->setFixedHeight(116);
        setButtonGlyph(tile, QString::fromLatin1(filter.glyph));
        connect(tile, &QPushButton::clicked, this, [this, type] { selectFilter(type); });
        grid->addTile(tile);
    }
    column->addWidget(grid);
    return panel;
}

}  // namespace tolvane
