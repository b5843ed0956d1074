/*
 * Marks a row with a dynamic property and gives it a style sheet that matches only that property,
 * rebuilt from the theme by one shared lambda.
 */
#include "features/image_tools/presentation/pages/composition_common/selected_row_fill.h"

#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QWidget>

namespace tolvane {

void fillSelectedRow(QWidget* row, ColorFn colour)
{
    // A property selector: the row's labels and buttons keep their own backgrounds.
    row->setProperty("selectedRow", true);
    // A QWidget subclass does not paint a style sheet background unless this attribute is set.
    row->setAttribute(Qt::WA_StyledBackground);
    const auto apply = [row, colour = std::move(colour)] {
        const QColor fill = colour(themeOf(row));
        row->setStyleSheet(QStringLiteral("*[selectedRow=\"true\"] { background: rgba(%1, %2, %3, %4); border-radius: 6px; }")
                               .arg(fill.red())
                               .arg(fill.green())
                               .arg(fill.blue())
                               .arg(fill.alpha()));
    };
    // The same lambda serves later theme changes and, called directly below, the first fill.
    watchTheme(row, apply);
    apply();
}

}  // namespace tolvane
