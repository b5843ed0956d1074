#pragma once

// Waiting until a started node agent is ready: its process record and port file exist, the
// process is alive, and one health proof on a temporary channel passes, with the record and the
// port unchanged around that proof.
//
//   co_await waitForLocalReadiness(
//       [&](const NodeProcessRecord& record) { return control.isAlive(record); },
//       paths, [&] { return readProcessRecord(); }, std::chrono::seconds(30));
//   // or LocalReadinessTimeout with the last reason (4008 while there is no port file)

#include "core/services/local_transport_failure.h"
#include "core/update/component_paths.h"
#include "core/update/node_process_record.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace tolvane {

using LocalLivenessTest = std::function<QCoro::Task<bool>(const NodeProcessRecord&)>;
using ProcessRecordReader = std::function<QCoro::Task<std::optional<NodeProcessRecord>>()>;
using LocalReadinessProbe =
    std::function<QCoro::Task<void>(const QString& executable, int port, std::chrono::milliseconds timeout)>;

inline constexpr std::chrono::milliseconds kLocalReadinessPollInterval{200};
inline constexpr std::chrono::seconds kLocalReadinessProbeTimeout{5};

// One proof on a temporary channel (sequence 1), terminated afterwards whatever the outcome.
// Credentials that cannot be loaded fail with LocalTransportGrpcError 4009; no time left for the
// ping, with 4010.
QCoro::Task<void> probeLocalReadiness(QString executable, int port, std::chrono::milliseconds timeout);

// Polls every 200 ms until ready or `timeout` has passed; fails with LocalReadinessTimeout carrying
// the last reason. `probe` is a seam for tests; the real one is probeLocalReadiness.
QCoro::Task<void> waitForLocalReadiness(LocalLivenessTest isAlive, ComponentPaths paths,
    ProcessRecordReader readProcessRecord, std::chrono::milliseconds timeout,
    LocalReadinessProbe probe = probeLocalReadiness);

// The port file as the readiness wait reads it: at most 16 bytes, a decimal number in 1..65535.
std::optional<int> readLocalPortFile(const QString& path);

// "本地服务尚未就绪 (BV-<code>)".
QString localReadinessTimeoutMessage(brivanta::client::common::ErrorCode lastCode);

} // namespace tolvane
