#pragma once

// Tells what a file really is from its first 16 bytes and repairs extensions that disagree:
//
//   DetectionResult r = co_await FormatDetectionService::instance().analyzeFile(path);  // throws on I/O
//   auto preview = co_await service.buildFixPreview(path, r.detectedExtension);           // photo (1).jpg ...
//   ExtensionFixResult fixed = co_await service.fixFileExtension(*preview);                 // never throws
//
// File access runs on a worker thread; nothing here talks to the node agent.

#include "features/convert/domain/format_detection/detection_records.h"
#include "features/convert/domain/format_detection/format_info.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tolvane {

class FormatDetectionService {
public:
    static constexpr int kHeaderLength = 16;

    static FormatDetectionService& instance();

    QCoro::Task<DetectionResult> analyzeFile(QString path) const;
    QCoro::Task<std::optional<ExtensionFixPreview>> buildFixPreview(QString sourcePath, QString extension) const;
    QCoro::Task<ExtensionFixResult> fixFileExtension(ExtensionFixPreview preview) const;

    // The result for a path and its header bytes, without touching the disk.
    static DetectionResult resultFor(const QString& path, const QByteArray& header);
    // The path's own extension with its dot, lower case; empty without one.
    static QString ownExtension(const QString& path);
};

}  // namespace tolvane
