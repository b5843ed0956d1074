/*
 * Styles a tab bar with a style sheet built from the theme's colours and, where glyphs are given,
 * with icons drawn in matching ink. Both are redone by one paint function, which is hooked to
 * theme changes and, for a bar with glyphs, to changes of the current tab.
 */
#include "core/widgets/input/underline_tab_bar.h"

#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QIcon>
#include <QTabBar>

#include <functional>

namespace tolvane {

namespace {

QString styleSheetFor(const QTabBar* tabs, bool tall)
{
    const auto& scheme = themeOf(tabs).colorScheme;
    if (!tall) {
        return QStringLiteral("QTabBar { background: transparent; }"
                              "QTabBar::tab { background: transparent; border: none; color: %1; padding: 10px 18px; }"
                              "QTabBar::tab:hover { color: %2; }"
                              "QTabBar::tab:selected { color: %2; border-bottom: 3px solid %2; font-weight: 600; }")
            .arg(scheme.onSurfaceVariant.name(), scheme.primary.name());
    }
    QColor hover = scheme.primary;
    hover.setAlphaF(0.08);
    // The hover colour is written with its alpha (HexArgb); the plain name() would drop it and
    // give a solid primary fill.
    return QStringLiteral("QTabBar { background: transparent; }"
                          "QTabBar::tab { background: transparent; border: none; color: %1; padding: 0 18px;"
                          " height: 49px; font-size: 15pt; }"
                          "QTabBar::tab:hover { background: %3; }"
                          "QTabBar::tab:selected { color: %2; border-bottom: 3px solid %2; font-weight: 700; }")
        .arg(scheme.onSurfaceVariant.name(), scheme.primary.name(), hover.name(QColor::HexArgb));
}

} // namespace

void applyUnderlineTabLook(QTabBar* tabs, const UnderlineTabLook& look)
{
    tabs->setDrawBase(false);
    tabs->setExpanding(false);
    // A tab keeps its whole label; a row of tabs too wide for its place scrolls instead.
    tabs->setElideMode(Qt::ElideNone);
    if (look.tall) {
        tabs->setUsesScrollButtons(true);
        // Room for the 49px tab plus the 3px underline of the selected one.
        tabs->setFixedHeight(52);
    }
    if (!look.glyphs.isEmpty())
        tabs->setIconSize(QSize(18, 18));
    // Captures `look` by value because the function outlives this call, while the argument may be
    // a temporary, as the default one is.
    const std::function<void()> paint = [tabs, look] {
        tabs->setStyleSheet(styleSheetFor(tabs, look.tall));
        const auto& scheme = themeOf(tabs).colorScheme;
        // Stops at the shorter of the two lists: with three tabs and two glyphs, the third tab's
        // icon is left as it is.
        for (int i = 0; i < tabs->count() && i < look.glyphs.size(); ++i) {
            const QColor ink = i == tabs->currentIndex() ? scheme.primary : scheme.onSurfaceVariant;
            tabs->setTabIcon(i, QIcon(glyphPixmap(look.glyphs.at(i), 18, ink, tabs->devicePixelRatioF())));
        }
    };
    watchTheme(tabs, paint);
    // The style sheet recolours the selected label by itself, but an icon is a finished pixmap, so
    // a new selection needs the old and new tabs' icons drawn again. With `tabs` as context, the
    // connection ends with the bar.
    if (!look.glyphs.isEmpty())
        QObject::connect(tabs, &QTabBar::currentChanged, tabs, paint);
}

} // namespace tolvane
