/*
 * Words a widget's role or state through its accessible description. That is one slot shared by
 * all the marks here: the last one set replaces any earlier one, so a widget cannot be announced
 * as both a heading and selected.
 */
#include "core/widgets/text/accessible_marks.h"

#include "core/i18n/tr.h"

#include <QWidget>

namespace tolvane {

void markAsHeading(QWidget* widget)
{
    widget->setAccessibleDescription(tr(QStringLiteral("common.accessibility.heading"), QStringLiteral("标题")));
}

void markAsLiveStatus(QWidget* widget)
{
    widget->setAccessibleDescription(tr(QStringLiteral("common.accessibility.live_status"), QStringLiteral("实时状态")));
}

void markSelected(QWidget* widget, bool selected)
{
    // Taking the mark away empties the description, whatever was written there before.
    widget->setAccessibleDescription(
        selected ? tr(QStringLiteral("common.accessibility.selected"), QStringLiteral("已选中")) : QString());
}

void markExpanded(QWidget* widget, bool expanded)
{
    widget->setAccessibleDescription(expanded
            ? tr(QStringLiteral("common.accessibility.expanded"), QStringLiteral("已展开"))
            : tr(QStringLiteral("common.accessibility.collapsed"), QStringLiteral("已收起")));
}

}  // namespace tolvane
