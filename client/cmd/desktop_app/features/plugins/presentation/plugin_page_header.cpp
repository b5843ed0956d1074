/*
 * Builds the back button and semibold title that head a page.
 */
#include "features/plugins/presentation/plugin_page_header.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/navigation/page_back_button.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace tolvane {

// The returned row belongs to no layout yet: the caller must add it to one of `page`, which then
// takes the row and gives the title its parent.
QHBoxLayout* pluginPageHeaderRow(QWidget* page, const QString& backKey, const QString& title, std::function<void()> onBack)
{
    auto* bar = rowLayout({8, 8, 16, 4}, 8);
    bar->addWidget(pageBackButton(backKey, std::move(onBack), page));
    bar->addWidget(themedLabel(title, styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 600)));
    return bar;
}

} // namespace tolvane
