#pragma once

// The format detection page's records: one result per analysed file, the rename plan and its
// outcome, the page's exclusions, the per-file entry and the summary of an analysis.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <utility>

namespace tolvane {

struct DetectionResult {
    QString mimeType;
    QString formatName;
    QString detectedExtension;
    QString category;
    double confidence = 0;
    QStringList convertibleTo;
    QString hexHeader;
    QString asciiHeader;
    bool isExtensionMismatch = false;

    bool operator==(const DetectionResult&) const = default;
};

struct ExtensionFixPreview {
    QString sourcePath;
    QString targetPath;
    bool targetExists = false;
};

struct ExtensionFixResult {
    bool success = false;
    std::optional<QString> newPath;
    std::optional<QString> error;
};

struct DetectionConfig {
    bool excludeHidden = true;
    QSet<QString> excludedExtensions = {".ds_store", ".gitignore", ".gitkeep"};

    bool shouldExclude(const QString& baseName) const;
};

enum class DetectionFileStatus { pending, processing, completed, failed };

enum class DetectionFilterType { all, matched, mismatch, unknown, failed };

struct DetectionFile {
    QString name;
    QString path;
    qint64 size = 0;
    DetectionFileStatus status = DetectionFileStatus::pending;
    std::optional<DetectionResult> result;
    std::optional<QString> error;

    bool isUnknown() const;
    bool isFixable() const;
    bool matchesFilter(DetectionFilterType filter) const;
    bool operator==(const DetectionFile&) const = default;
};

struct DetectionSummary {
    int total = 0;
    int completed = 0;
    int failed = 0;
    int mismatch = 0;
    int unknown = 0;
    int fixable = 0;
    QList<std::pair<QString, QList<DetectionFile>>> byCategory;  // in order of first appearance

    static DetectionSummary fromFiles(const QList<DetectionFile>& files);
};

}  // namespace tolvane
