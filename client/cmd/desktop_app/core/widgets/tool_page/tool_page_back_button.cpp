#include "core/widgets/tool_page/tool_page_back_button.h"

#include "core/i18n/tr.h"
#include "core/widgets/app_buttons.h"

#include <QToolButton>

namespace tolvane {

QToolButton* toolPageBackButton(const QString& fallback, std::function<void()> onBack, QObject* context)
{
    QToolButton* back = appIconButton(IconButtonVariant::standard, QStringLiteral("arrow_back"),
                                      tolvane::tr(QStringLiteral("image_tools.common.back"), fallback),
                                      QStringLiteral("image_tool_back"));
    QObject::connect(back, &QToolButton::clicked, context, [onBack = std::move(onBack)] {
        if (onBack) {
            onBack();
        }
    });
    return back;
}

}  // namespace tolvane
