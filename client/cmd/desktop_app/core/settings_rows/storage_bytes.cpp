#include "core/settings_rows/storage_bytes.h"

#include "core/labels/format_utils.h"

#include <array>

namespace tolvane {

QString formatStorageBytes(qint64 bytes)
{
    if (bytes <= 0) {
        return QStringLiteral("0 B");
    }
    static const std::array<const char*, 5> units{"B", "KB", "MB", "GB", "TB"};
    double value = double(bytes);
    int unit = 0;
    while (value >= 1024 && unit < 4) {
        value /= 1024;
        ++unit;
    }
    return formatFixed(value, unit == 0 ? 0 : 1) + QLatin1Char(' ') + QLatin1String(units[unit]);
}

} // namespace tolvane
