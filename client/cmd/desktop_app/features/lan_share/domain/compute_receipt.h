/*
 * Holds receipt data as plain values that can be copied and kept after the protobuf message is
 * gone. A record is filled in one step by its static conversion, and a page puts a space id and a
 * flag for further records beside a list of them. A default-constructed record has zero numbers,
 * empty texts and an unknown verdict, so it doesn't pass for a verified run.
 */
#pragma once

// The console's view of signed compute execution receipts, one per run of shared compute, as the
// node agent lists them going back in completion time.
//
//   LanComputeReceiptAuditRecord record = LanComputeReceiptAuditRecord::fromPb(message);
//   record.verification == LanComputeReceiptVerification::providerSignatureValid;

#include "brivanta/facade/lan_share/comput/lan_compute.pb.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tolvane {

enum class LanComputeReceiptVerification { providerSignatureValid, providerSignatureInvalid, unknown };

struct LanComputeReceiptAuditRecord {
    QString executionId;
    QString reservationId;
    QString consumerUid;
    QString consumerNodeId;
    QString providerNodeId;
    QString spaceId;
    QString pluginId;
    QString instanceId;
    // Value-initialised, because an enum member without an initialiser could hold an indeterminate
    // value.
    brivanta::client::common::WorkerType workerType = brivanta::client::common::WorkerType();
    QString modelId;
    QString revision;
    QString precision;
    QString quantization;
    QString runtime;
    QString runtimeVersion;
    QByteArray modelAssetsSha256;
    QString replicaId;
    QStringList deviceIds;
    QByteArray requestSha256;
    QByteArray responseSha256;
    qint64 requestBytes = 0;
    qint64 responseBytes = 0;
    qint64 startedAtUnixMs = 0;
    qint64 completedAtUnixMs = 0;
    // Comes from the audit message around the receipt, unlike the start and completion times,
    // which are read from the receipt's payload.
    qint64 recordedAtUnixMs = 0;
    bool succeeded = false;
    // Copied independently of succeeded; neither field is derived from the other.
    QString failureCode;
    QByteArray providerCertificateSha256;
    QString providerSignatureAlgorithm;
    LanComputeReceiptVerification verification = LanComputeReceiptVerification::unknown;

    static LanComputeReceiptAuditRecord fromPb(const brivanta::facade::lan_share::comput::LANComputeReceiptAuditRecord& message);
    // Completion minus start, within 0..2147483648 ms.
    qint64 durationMs() const;

    friend bool operator==(const LanComputeReceiptAuditRecord&, const LanComputeReceiptAuditRecord&) = default;
};

struct LanComputeReceiptAuditPage {
    QString spaceId;
    QList<LanComputeReceiptAuditRecord> records;
    bool hasMore = false;
};

} // namespace tolvane
