#include "features/image_tools/presentation/pages/local_tools/common/run_messages.h"

#include "features/image_tools/presentation/pages/local_tools/common/display_image.h"

#include "core/i18n/tr.h"

namespace tolvane {

QString savedToFileMessage(const QString& written)
{
    return tolvane::tr(QStringLiteral("image_tools.common.saved_to_file"), QStringLiteral("已保存到 {file}"),
                       {{QStringLiteral("file"), imageFileNameOf(written)}});
}

QString exceptionText(const QString& error)
{
    return QStringLiteral("Exception: ") + error;
}

}  // namespace tolvane
