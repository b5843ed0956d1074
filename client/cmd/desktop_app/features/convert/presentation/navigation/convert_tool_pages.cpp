#include "features/convert/presentation/navigation/convert_tool_pages.h"

namespace tolvane {

QWidget* buildConvertToolPage(const QString& id, const ConvertToolContext& context)
{
    Q_UNUSED(id);
    Q_UNUSED(context);
    return nullptr;
}

}  // namespace tolvane
