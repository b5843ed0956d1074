#include "features/thread_tools/common/thread_tool_divider.h"

#include "core/widgets/theme_context.h"
#include "core/widgets/theme_watch.h"

#include <QWidget>

namespace tolvane {

QWidget* threadToolDivider()
{
    auto* rule = new QWidget;
    rule->setFixedHeight(1);
    rule->setAttribute(Qt::WA_StyledBackground);
    watchTheme(rule, [rule] {
        rule->setStyleSheet(QStringLiteral("background-color: %1;")
                                .arg(themeOf(rule).colorScheme.outlineVariant.name(QColor::HexArgb)));
    });
    return rule;
}

} // namespace tolvane
