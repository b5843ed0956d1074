#include "features/document_tools/presentation/pages/pdf_split/pdf_split_rules.h"

#include "core/labels/format_utils.h"

#include <cmath>

namespace tolvane {

int calculateOutputFileCount(int pageCount, SplitMode mode, int pagesPerFile, const QString& rangeText)
{
    if (pageCount == 0) {
        return 0;
    }
    switch (mode) {
    case SplitMode::eachPage:
        return pageCount;
    case SplitMode::byPageCount:
        return int(std::ceil(double(pageCount) / double(std::max(pagesPerFile, 1))));
    case SplitMode::byRange: {
        int count = 0;
        for (const QString& piece : rangeText.split(QLatin1Char(','))) {
            if (!piece.trimmed().isEmpty()) {
                ++count;
            }
        }
        return count;
    }
    }
    return 0;
}

QString formatSplitFileSize(qint64 bytes)
{
    if (bytes <= 0) {
        return QStringLiteral("0 B");
    }
    static const char* const units[] = {"B", "KB", "MB", "GB", "TB"};
    double value = double(bytes);
    int unit = 0;
    while (value >= 1024 && unit < 4) {
        value /= 1024;
        ++unit;
    }
    const QString number = formatFixed(value, (unit == 0 || value >= 100) ? 0 : 1);
    return number + QLatin1Char(' ') + QLatin1String(units[unit]);
}

}  // namespace tolvane
