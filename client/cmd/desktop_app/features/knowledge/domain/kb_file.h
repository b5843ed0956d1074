#pragma once

// One file of the file pool as every file screen shows it, with the values they derive from it.
//
//   tile->setStatus(file.effectiveStatus(), file.statusText());
//   bar->setValue(file.overallProgress());          // 0..1, OCR weighs 0.3, embedding 0.7

#include "features/knowledge/domain/file_processing_summary.h"
#include "features/knowledge/domain/file_quality_diagnostic.h"

#include <QString>
#include <QStringList>

namespace tolvane {

struct KBFile {
    QString fileRecordId;
    QString fileSha256;
    QString fileName;
    QString filePath;
    QString mimeType;
    qint64 fileSize = 0;
    QStringList labels;
    FileProcessingStatus status = FileProcessingStatus::pending;
    QString errorMessage;
    FileProcessingSummary processingSummary;
    qint64 knowledgeBaseCount = 0;
    FileQualityDiagnostic qualityDiagnostic;

    // Failed wins; finished OCR and embedding win over the overall status, which lags behind.
    FileProcessingStatus effectiveStatus() const;
    QString statusText() const;
    double overallProgress() const;
    // One emoji by MIME type (case-sensitive).
    QString fileIcon() const;
    QString formattedSize() const;
    // The kind of file as a reader names it: the name's extension in capitals ("DOCX"); the MIME
    // type only for a name without one.
    QString typeLabel() const;

    bool operator==(const KBFile&) const = default;
};

} // namespace tolvane
