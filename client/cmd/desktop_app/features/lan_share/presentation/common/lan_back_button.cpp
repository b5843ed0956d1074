#include "features/lan_share/presentation/common/lan_back_button.h"

#include "features/lan_share/presentation/common/lan_page_stack.h"
#include "features/lan_share/presentation/common/lan_text.h"

#include "core/widgets/app_buttons.h"

#include <QToolButton>

namespace tolvane {

QToolButton* lanPagePopButton(QWidget* page, const QString& key)
{
    QToolButton* back = appIconButton(IconButtonVariant::standard, QStringLiteral("arrow_back"),
        lanTr("common.back", QStringLiteral("返回")), key);
    QObject::connect(back, &QToolButton::clicked, page, [page] {
        if (LanPageStack* stack = LanPageStack::of(page))
            stack->pop(page);
    });
    return back;
}

} // namespace tolvane
