/*
 * Builds the closing texts of a run, naming a saved file without its folder.
 */
#include "features/image_tools/presentation/pages/local_tools/common/run_messages.h"

#include "features/image_tools/presentation/pages/local_tools/common/display_image.h"

#include "core/i18n/tr_literal.h"

namespace tolvane {

QString savedToFileMessage(const QString& written)
{
    return t("image_tools.common.saved_to_file", "已保存到 {file}", {{QStringLiteral("file"), imageFileNameOf(written)}});
}

QString exceptionText(const QString& error)
{
    // The lead is fixed, not translated, and is added even to an empty error.
    return QStringLiteral("Exception: ") + error;
}

}  // namespace tolvane
