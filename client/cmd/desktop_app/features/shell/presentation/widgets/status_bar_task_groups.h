#pragma once

// The task groups the status bar's ticker reads: knowledge-base ingest groups and LAN transfer
// groups of the unified task projection. The task monitor feeds them; until it does they stay
// empty and the ticker shows nothing.
//
//   container.read(lanTransferGroupsProvider).setState(groups);   // the task monitor, on change

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

enum class MonitorTaskStatus { pending, queued, processing, retrying, completed, failed, cancelled, retryExhausted };

// The status's name as it appears in the ticker's keys of finished batches ("retryExhausted").
QString monitorTaskStatusName(MonitorTaskStatus status);
bool isTerminalTaskStatus(MonitorTaskStatus status);

struct TaskSnapshotInfo {
    QString id;
    MonitorTaskStatus status = MonitorTaskStatus::pending;
    std::optional<QDateTime> nextRetryAt;
    bool operator==(const TaskSnapshotInfo&) const = default;
};

struct KBImportGroup {
    QString knowledgeBaseId;
    QString title;  // the knowledge base's name, else its id
    QList<TaskSnapshotInfo> tasks;
    int activeCount = 0;
    int completedCount = 0;
    int failedCount = 0;
    double progress = 0;  // mean of all tasks, percent
    qint64 chunksDone = 0;
    qint64 chunksTotal = 0;
    bool operator==(const KBImportGroup&) const = default;
};

struct LanTransferGroup {
    QString id;  // "download:<peer>" or "upload:<peer>"
    bool isDownload = true;
    QString peerId;
    std::optional<QString> peerName;
    QList<TaskSnapshotInfo> tasks;
    double progress = 0;     // mean of all tasks, percent
    qint64 speed = 0;        // summed over active tasks, bytes per second
    int activeCount = 0;
    int completedCount = 0;
    int failedCount = 0;
    bool operator==(const LanTransferGroup&) const = default;
};

using KBIngestGroups = StateHolder<QList<KBImportGroup>>;
using LanTransferGroups = StateHolder<QList<LanTransferGroup>>;

// One group per knowledge-base root task, in the order first met.
extern const NotifierProvider<KBIngestGroups> kbIngestGroupsProvider;
// Groups with active tasks first, by descending active count.
extern const NotifierProvider<LanTransferGroups> lanTransferGroupsProvider;

}  // namespace tolvane
