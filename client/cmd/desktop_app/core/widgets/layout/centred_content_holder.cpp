/*
 * Wraps a widget in a parentless holder that takes ownership of it.
 */
#include "core/widgets/layout/centred_content_holder.h"

#include <QVBoxLayout>
#include <QWidget>

namespace tolvane {

QWidget* centredContentHolder(QWidget* content)
{
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->addStretch(1);
    // The alignment keeps the content from being stretched across the column.
    column->addWidget(content, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return holder;
}

} // namespace tolvane
