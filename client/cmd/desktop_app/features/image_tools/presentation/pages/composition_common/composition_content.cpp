/*
 * Retires the shown content, if there is one, and puts a parentless widget with an empty column in
 * its place, which the caller must add to the holder.
 */
#include "features/image_tools/presentation/pages/composition_common/composition_content.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"

#include <QVBoxLayout>
#include <QWidget>

namespace tolvane {

QVBoxLayout* renewCompositionContent(QWidget* holder, QWidget*& content)
{
    if (content) {
        holder->layout()->removeWidget(content);
        retireWidget(content);
    }
    content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 0);
    return column;
}

}  // namespace tolvane
