#pragma once

// A download job as the node agent reports it when it is created.

#include "brivanta/facade/lan_share/lan_transfer.pb.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

// In this order; JOB_STATUS 1 to 9 are pending to paused, anything else unspecified.
enum class TransferJobStatus { unspecified, pending, listing, connecting, transferring, verifying, completed, failed,
    cancelled, paused };

TransferJobStatus transferJobStatusOf(int value);
// The status as shown ("排队中", "Completed", ...).
QString displayName(TransferJobStatus status);
// "TransferJobStatus.pending"
QString toString(TransferJobStatus status);

struct TransferFileEntryInfo {
    QString name;
    QStringList pathSegments;
    qint64 sizeBytes = 0;
    QString sha256;
    bool isDirectory = false;

    friend bool operator==(const TransferFileEntryInfo&, const TransferFileEntryInfo&) = default;
};

struct TransferJobInfo {
    QString jobId;
    TransferJobStatus status = TransferJobStatus::unspecified;
    qint64 totalBytes = 0;
    qint64 transferredBytes = 0;
    double progressPercent = 0;
    qint64 speedBytesPerSecond = 0;
    int totalFiles = 0;
    int completedFiles = 0;
    QString displayName;
    QString statusMessage;
    QString localOutputPath;
    QList<TransferFileEntryInfo> files;

    static TransferJobInfo fromPb(const brivanta::facade::lan_share::JobInfo& message);
    friend bool operator==(const TransferJobInfo&, const TransferJobInfo&) = default;
};

struct DownloadJobResult {
    QString jobId;
    std::optional<TransferJobInfo> job;
};

} // namespace tolvane
