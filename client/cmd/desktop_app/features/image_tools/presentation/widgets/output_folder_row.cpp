/*
 * Translates the image tools' few choices into the parameters of an OutputLocationRow, all of them
 * set before the row is built from them.
 */
#include "features/image_tools/presentation/widgets/output_folder_row.h"

#include "core/widgets/tool_page/tool_page_colors.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/theme/scheme_color_of.h"

namespace tolvane {

OutputLocationRow* outputFolderRow(std::function<void()> onPick, const QString& key, const QString& emptyText,
                                   FolderCheckMark checkMark)
{
    OutputLocationRow::Params row;
    row.key = key;
    row.emptyText = emptyText.isEmpty()
        ? t("image_tools.common.select_output_dir_empty", "选择输出目录")
        : emptyText;
    row.onPick = std::move(onPick);
    row.look.emptyGlyphColor = onSurfaceVariant();
    row.look.spacing = 8;
    // The border is a function of the theme, not a fixed colour, so it follows whichever theme it
    // is called with.
    row.look.paintedFrame = OutputLocationRow::Look::Frame{.radius = 8, .border = [](const ThemeData& theme) {
        return dividerColor(theme);
    }};
    row.look.oneLine = true;
    if (checkMark == FolderCheckMark::whenChosen) {
        row.chosenMark = glyphLabel(QStringLiteral("check_circle"), 18, schemeColorOf(&ColorScheme::primary));
    }
    // Built without a parent: the caller has to add it to a layout or otherwise own it.
    return new OutputLocationRow(std::move(row));
}

}  // namespace tolvane
