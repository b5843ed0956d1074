/*
 * Builds the line as a FileChangesBox with a fill but no border or radius, fixing just its
 * thickness so that the layout it is added to decides its length.
 */
#include "features/run_workspace/file_changes/presentation/file_changes_divider.h"

#include "features/run_workspace/file_changes/presentation/file_changes_box.h"

#include "core/theme/semantic_colors.h"

namespace tolvane {

QWidget* fileChangesDivider(Qt::Orientation orientation)
{
    auto* line = new FileChangesBox({.fill = [](const ThemeData& t) { return semanticColorsOf(t).divider; }});
    line->setObjectName(QStringLiteral("file_review_divider"));
    if (orientation == Qt::Horizontal)
        line->setFixedHeight(1);
    else
        line->setFixedWidth(1);
    return line;
}

} // namespace tolvane
