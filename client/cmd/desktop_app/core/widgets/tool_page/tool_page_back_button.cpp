/*
 * Wraps the shared pageBackButton, fixing its key and tooltip entry, so that callers give only the
 * fallback text, action and context.
 */
#include "core/widgets/tool_page/tool_page_back_button.h"

#include "core/i18n/tr.h"
#include "core/widgets/page_back_button.h"

namespace tolvane {

QToolButton* toolPageBackButton(const QString& fallback, std::function<void()> onBack, QObject* context)
{
    return pageBackButton(QStringLiteral("tool_page_back"), std::move(onBack), context,
                          tolvane::tr(QStringLiteral("tool_page.back"), fallback));
}

}  // namespace tolvane
