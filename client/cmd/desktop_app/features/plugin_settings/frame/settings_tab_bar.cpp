/*
 * Gives a tab bar its look through one closure that rebuilds both the style sheet and the icons
 * from the colour scheme in force. The closure is registered with the theme watch and connected to
 * the current-tab change, so both paths run the same full repaint.
 */
#include "features/plugin_settings/frame/settings_tab_bar.h"

#include "core/widgets/glyph_icon.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/theme_watch.h"

#include <QIcon>
#include <QTabBar>

namespace tolvane {

void styleSettingsTabBar(QTabBar* tabs, const QStringList& glyphs)
{
    tabs->setDrawBase(false);
    tabs->setExpanding(false);
    tabs->setUsesScrollButtons(true);
    tabs->setIconSize(QSize(18, 18));
    tabs->setFixedHeight(52);
    const std::function<void()> paint = [tabs, glyphs] {
        const auto& scheme = themeOf(tabs).colorScheme;
        QColor hover = scheme.primary;
        hover.setAlphaF(0.08);
        // The hover colour goes in as #AARRGGBB because a plain name() would drop its 8% alpha and
        // paint the tab solid.
        tabs->setStyleSheet(
            QStringLiteral("QTabBar { background: transparent; }"
                           "QTabBar::tab { background: transparent; border: none; color: %1; padding: 0 18px;"
                           " height: 49px; font-size: 15pt; }"
                           "QTabBar::tab:hover { background: %3; }"
                           "QTabBar::tab:selected { color: %2; border-bottom: 3px solid %2; font-weight: 700; }")
                .arg(scheme.onSurfaceVariant.name(), scheme.primary.name(), hover.name(QColor::HexArgb)));
        // Icons are tinted pixmaps that the style sheet's colours can't reach, hence the redraw
        // when the selection moves. The loop ends at the shorter of the two lists.
        for (int i = 0; i < tabs->count() && i < glyphs.size(); ++i) {
            const QColor ink = i == tabs->currentIndex() ? scheme.primary : scheme.onSurfaceVariant;
            tabs->setTabIcon(i, QIcon(glyphPixmap(glyphs.at(i), 18, ink, tabs->devicePixelRatioF())));
        }
    };
    watchTheme(tabs, paint);
    QObject::connect(tabs, &QTabBar::currentChanged, tabs, paint);
}

} // namespace tolvane
