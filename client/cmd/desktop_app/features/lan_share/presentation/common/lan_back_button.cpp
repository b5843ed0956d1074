/*
 * Makes a back button that looks up the page's stack at click time, so a page can create it in its
 * constructor, before it is pushed anywhere.
 */
#include "features/lan_share/presentation/common/lan_back_button.h"

#include "features/lan_share/presentation/common/lan_page_stack.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/navigation/page_back_button.h"

#include <QToolButton>

namespace tolvane {

QToolButton* lanPagePopButton(QWidget* page, const QString& key)
{
    return pageBackButton(key, [page] {
        if (LanPageStack* stack = LanPageStack::of(page))
            stack->pop(page);
    }, page, t("common.back", "返回"));
}

} // namespace tolvane
