#include "features/image_tools/presentation/pages/local_tools/common/run_messages.h"

#include "features/image_tools/presentation/pages/local_tools/common/display_image.h"

#include "core/i18n/tr.h"

namespace tolvane {

QString savedToFileMessage(const std::optional<QString>& outputPath)
{
    return tolvane::tr(QStringLiteral("image_tools.common.saved_to_file"), QStringLiteral("已保存到 {file}"),
                       {{QStringLiteral("file"), imageFileNameOf(outputPath.value_or(QString()))}});
}

QString exceptionText(const std::optional<QString>& error)
{
    return QStringLiteral("Exception: ") + error.value_or(QString());
}

}  // namespace tolvane
