/*
 * Stacks a panel's sections in one zero-margin column. A caller takes the column from
 * newPanelColumn, builds its sections later and hands both to fillPanelColumn; panelRows groups
 * the rows of one section.
 */
#include "features/image_tools/presentation/pages/composition_common/panel_sections.h"

#include "features/image_tools/presentation/widgets/kit_style.h"
#include "core/widgets/tool_page/tool_part_style.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/divider_line.h"

#include <QVBoxLayout>

namespace tolvane {

QWidget* newPanelColumn()
{
    auto* column = new QWidget;
    columnLayout(column, {0, 0, 0, 0}, 0);
    return column;
}

void fillPanelColumn(QWidget* column, const QList<QWidget*>& sections)
{
    // The cast is unchecked: the column must already hold a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(column->layout());
    for (int i = 0; i < sections.size(); ++i) {
        // Dividers go only between sections: three sections get two, and a single one gets none.
        if (i > 0) {
            layout->addSpacing(kit::kPanelPadding);
            layout->addWidget(dividerLine(Qt::Horizontal, dividerColorRole()));
            layout->addSpacing(kit::kPanelPadding);
        }
        layout->addWidget(sections[i]);
    }
}

QWidget* panelRows(const QList<QWidget*>& rows, int spacing)
{
    auto* box = new QWidget;
    auto* layout = columnLayout(box, {0, 0, 0, 0}, spacing);
    for (QWidget* row : rows) {
        layout->addWidget(row);
    }
    return box;
}

}  // namespace tolvane
