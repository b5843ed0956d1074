#include "core/widgets/underline_tab_bar.h"

#include "core/widgets/theme_context.h"
#include "core/widgets/theme_watch.h"

#include <QTabBar>

namespace tolvane {

void applyUnderlineTabLook(QTabBar* tabs)
{
    tabs->setDrawBase(false);
    tabs->setExpanding(false);
    watchTheme(tabs, [tabs] {
        const auto& scheme = themeOf(tabs).colorScheme;
        tabs->setStyleSheet(QStringLiteral("QTabBar { background: transparent; }"
                                           "QTabBar::tab { background: transparent; border: none; color: %1; padding: 10px 18px; }"
                                           "QTabBar::tab:hover { color: %2; }"
                                           "QTabBar::tab:selected { color: %2; border-bottom: 3px solid %2; font-weight: 600; }")
                                .arg(scheme.onSurfaceVariant.name(), scheme.primary.name()));
    });
}

} // namespace tolvane
