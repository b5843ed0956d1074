/*
 * Translates a VideoOutputRow into the parameters of the shared output row, and later pushes new
 * values into a row already on screen. Both paths take the glyph colour and the button text from
 * the same two helpers, so a fresh row and an updated one agree.
 */
#include "features/video/presentation/widgets/video_output_row.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/theme/color_lerp.h"

namespace tolvane {

namespace {

// The accent needs both a chosen folder and a colour function that is set; a row without an accent
// keeps the muted colour even after a choice.
ColorFn glyphColorOf(const VideoOutputRow& row)
{
    return row.chosen && row.accent ? row.accent : onSurfaceVariant();
}

QString pickTextOf(const VideoOutputRow& row)
{
    return row.chosen ? tolvane::tr(QStringLiteral("video_tools.common.change"), QStringLiteral("更改"))
                      : tolvane::tr(QStringLiteral("video_tools.common.select"), QStringLiteral("选择"));
}

}  // namespace

OutputLocationRow::Params videoOutputRow(VideoOutputRow row)
{
    OutputLocationRow::Look look;
    look.emptyGlyphColor = glyphColorOf(row);
    look.spacing = 8;
    look.paintedFrame = OutputLocationRow::Look::Frame{
        .radius = 10,
        .border = [](const ThemeData& t) { return scaledAlpha(t.colorScheme.outlineVariant, 0.3); },
        .fill = [](const ThemeData& t) { return t.colorScheme.surfaceContainerLow; },
        .margins = {12, 8, 12, 8},
        .inset = 0};
    look.oneLine = true;
    look.glyphSize = 16;
    look.nameCut = Qt::ElideRight;
    look.nameLook = styleLook(&TextTheme::bodySmall, onSurface());
    auto* pick = appButton(ButtonVariant::text, pickTextOf(row), QStringLiteral("video_output_dir_button"));
    setButtonGlyph(pick, QStringLiteral("edit_location"));
    // The helpers have read `row` by now, so its callback can be moved out here.
    return {.key = QStringLiteral("video_full_pick_output_dir"),
            .chosenName = row.folder,
            .nameKey = QStringLiteral("video_output_dir"),
            .onPick = std::move(row.onPick),
            .pickButton = pick,
            .look = std::move(look)};
}

// Updates the folder, glyph colour and button text only. `onPick` in the new values is ignored:
// the row keeps the callback it was built with.
void showVideoOutputRow(OutputLocationRow* shown, const VideoOutputRow& row)
{
    shown->setPlace(row.folder);
    shown->setGlyphColor(glyphColorOf(row));
    // The row may have no pick button, in which case there is no label to change.
    if (QPushButton* pick = shown->pickButton()) {
        setButtonLabel(pick, pickTextOf(row));
    }
}

}  // namespace tolvane
