#include "features/convert/domain/format_detection/detection_records.h"

#include <algorithm>

namespace tolvane {

bool DetectionConfig::shouldExclude(const QString& baseName) const
{
    if (excludeHidden && baseName.startsWith(QLatin1Char('.'))) {
        return true;
    }
    const QString last = QLatin1Char('.') + baseName.split(QLatin1Char('.')).last().toLower();
    return excludedExtensions.contains(last);
}

bool DetectionFile::isUnknown() const
{
    return result && result->category == QLatin1String("unknown");
}

bool DetectionFile::isFixable() const
{
    return result && result->isExtensionMismatch && !isUnknown() && !result->detectedExtension.isEmpty();
}

bool DetectionFile::matchesFilter(DetectionFilterType filter) const
{
    switch (filter) {
    case DetectionFilterType::all:
        return true;
    case DetectionFilterType::matched:
        return status == DetectionFileStatus::completed && result && !result->isExtensionMismatch && !isUnknown();
    case DetectionFilterType::mismatch:
        return result && result->isExtensionMismatch && !isUnknown();
    case DetectionFilterType::unknown:
        return isUnknown();
    case DetectionFilterType::failed:
        return status == DetectionFileStatus::failed;
    }
    return false;
}

DetectionSummary DetectionSummary::fromFiles(const QList<DetectionFile>& files)
{
    DetectionSummary summary;
    summary.total = int(files.size());
    for (const DetectionFile& file : files) {
        summary.completed += file.status == DetectionFileStatus::completed ? 1 : 0;
        summary.failed += file.status == DetectionFileStatus::failed ? 1 : 0;
        summary.mismatch += file.result && file.result->isExtensionMismatch ? 1 : 0;
        summary.unknown += file.isUnknown() ? 1 : 0;
        summary.fixable += file.isFixable() ? 1 : 0;
        if (!file.result) {
            continue;
        }
        auto group = std::find_if(summary.byCategory.begin(), summary.byCategory.end(),
                                  [&](const auto& entry) { return entry.first == file.result->category; });
        if (group == summary.byCategory.end()) {
            summary.byCategory.append({file.result->category, {file}});
        } else {
            group->second.append(file);
        }
    }
    return summary;
}

}  // namespace tolvane
