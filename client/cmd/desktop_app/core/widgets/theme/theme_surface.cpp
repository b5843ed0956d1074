/*
 * Keeps a page's own Window palette colour equal to the theme's, once at the call and again from a
 * theme watch.
 */
#include "core/widgets/theme/theme_surface.h"

#include "core/theme/theme_style_sheet.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QWidget>

namespace tolvane {

void fillWithThemeSurface(QWidget* page)
{
    page->setBackgroundRole(QPalette::Window);
    page->setAutoFillBackground(true);
    const auto apply = [page] {
        const QColor surface = paletteFor(themeOf(page)).color(QPalette::Window);
        // setPalette raises another PaletteChange, which the watch listens for; comparing first
        // stops an unchanged colour from setting it off again.
        if (page->palette().color(QPalette::Window) != surface) {
            QPalette palette = page->palette();
            palette.setColor(QPalette::Window, surface);
            page->setPalette(palette);
        }
    };
    watchTheme(page, apply);
    apply();
}

}  // namespace tolvane
