/*
 * Finds the unit by comparing against the 1024-based limits and leaves the division and the one
 * decimal to formatRatio().
 */
#include "features/knowledge/domain/format_file_size.h"

#include "core/labels/format_utils.h"

namespace tolvane {

namespace {

constexpr qint64 kKilobyte = 1024;
constexpr qint64 kMegabyte = kKilobyte * 1024;
constexpr qint64 kGigabyte = kMegabyte * 1024;

} // namespace

QString formatFileSize(qint64 bytes)
{
    if (bytes < kKilobyte)
        return QString::number(bytes) + QStringLiteral(" B");
    // The limits are exclusive: 1023 stays "1023 B", 1024 becomes "1.0 KB" and 1536 becomes "1.5
    // KB".
    if (bytes < kMegabyte)
        return formatRatio(bytes, kKilobyte, 1) + QStringLiteral(" KB");
    if (bytes >= kGigabyte)
        return formatRatio(bytes, kGigabyte, 1) + QStringLiteral(" GB");
    return formatRatio(bytes, kMegabyte, 1) + QStringLiteral(" MB");
}

} // namespace tolvane
