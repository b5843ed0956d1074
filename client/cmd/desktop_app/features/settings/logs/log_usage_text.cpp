/*
 * Delegates to the shared file-size formatter, with megabytes as the largest unit.
 */
#include "features/settings/logs/log_usage_text.h"

#include "core/labels/format_utils.h"

namespace tolvane {

QString formatLogUsage(qint64 bytes)
{
    return formatFileSize(bytes, FileSizeTopUnit::megabyte);
}

} // namespace tolvane
