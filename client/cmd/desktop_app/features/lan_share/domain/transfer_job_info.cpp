#include "features/lan_share/domain/transfer_job_info.h"

#include "core/services/wire_text_list.h"

namespace tolvane {

namespace ls = brivanta::facade::lan_share;

TransferJobStatus transferJobStatusOf(int value)
{
    if (value >= ls::JOB_STATUS_PENDING && value <= ls::JOB_STATUS_PAUSED)
        return static_cast<TransferJobStatus>(value);
    return TransferJobStatus::unspecified;
}

QString displayName(TransferJobStatus status)
{
    switch (status) {
    case TransferJobStatus::unspecified:
        return QStringLiteral("未知");
    case TransferJobStatus::pending:
        return QStringLiteral("排队中");
    case TransferJobStatus::listing:
        return QStringLiteral("扫描文件");
    case TransferJobStatus::connecting:
        return QStringLiteral("连接中");
    case TransferJobStatus::transferring:
        return QStringLiteral("传输中");
    case TransferJobStatus::verifying:
        return QStringLiteral("校验中");
    case TransferJobStatus::completed:
        return QStringLiteral("Completed");
    case TransferJobStatus::failed:
        return QStringLiteral("Failed");
    case TransferJobStatus::cancelled:
        return QStringLiteral("已取消");
    case TransferJobStatus::paused:
        return QStringLiteral("已暂停");
    }
    return QString();
}

QString toString(TransferJobStatus status)
{
    static const char* const names[] = {"unspecified", "pending", "listing", "connecting", "transferring",
        "verifying", "completed", "failed", "cancelled", "paused"};
    return QStringLiteral("TransferJobStatus.") + QLatin1String(names[static_cast<int>(status)]);
}

TransferJobInfo TransferJobInfo::fromPb(const ls::JobInfo& message)
{
    TransferJobInfo job;
    job.jobId = QString::fromStdString(message.job_id());
    job.status = transferJobStatusOf(message.status());
    job.totalBytes = message.total_bytes();
    job.transferredBytes = message.transferred_bytes();
    job.progressPercent = message.progress_percent();
    job.speedBytesPerSecond = message.speed_bytes_per_second();
    job.totalFiles = message.total_files();
    job.completedFiles = message.completed_files();
    job.displayName = QString::fromStdString(message.display_name());
    job.statusMessage = QString::fromStdString(message.status_message());
    job.localOutputPath = QString::fromStdString(message.local_output_path());
    for (const auto& file : message.file_manifest()) {
        TransferFileEntryInfo entry;
        entry.name = QString::fromStdString(file.name());
        entry.pathSegments = wireTextList(file.path_segments());
        entry.sizeBytes = file.size_bytes();
        entry.sha256 = QString::fromStdString(file.sha256());
        entry.isDirectory = file.is_directory();
        job.files.append(entry);
    }
    return job;
}

} // namespace tolvane
