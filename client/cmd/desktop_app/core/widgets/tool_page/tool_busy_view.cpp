/*
 * Centres a spinner and a text by giving the free height in equal shares to a stretch above and
 * one below; the layout hands both to the view as children, so no pointer to them is kept.
 */
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/tool_page/tool_busy_view.h"

#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QVBoxLayout>

namespace tolvane {

ToolBusyView::ToolBusyView(const QString& text, const QString& key, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addWidget(new CircularProgress(36, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignHCenter);
    addAlignedText(column, themedLabel(text, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), key), Qt::AlignHCenter);
    column->addStretch(1);
}

}  // namespace tolvane
