#include "core/widgets/tool_page/tool_page_back_button.h"

#include "core/i18n/tr.h"
#include "core/widgets/page_back_button.h"

namespace tolvane {

QToolButton* toolPageBackButton(const QString& fallback, std::function<void()> onBack, QObject* context)
{
    return pageBackButton(QStringLiteral("image_tool_back"), std::move(onBack), context,
                          tolvane::tr(QStringLiteral("image_tools.common.back"), fallback));
}

}  // namespace tolvane
