/*
 * Flattens one audit message about a signed receipt into a plain Qt record and derives a bounded
 * run time from it. The conversion walks from the audit message down to its receipt, payload,
 * identity and model, then copies the values out, so the finished record keeps no reference to the
 * message. Text is decoded as UTF-8, while digests stay raw bytes. The signature verdict is taken
 * over from the message; no signature is checked here.
 */
#include "features/lan_share/domain/compute_receipt.h"

#include "core/services/wire_text_list.h"

#include <algorithm>

namespace tolvane {

namespace lc = brivanta::facade::lan_share::comput;

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

// Passes the length explicitly, because a digest may contain zero bytes and a null-terminated read
// would stop at the first one.
QByteArray bytes(const std::string& value)
{
    return QByteArray(value.data(), qsizetype(value.size()));
}

} // namespace

LanComputeReceiptAuditRecord LanComputeReceiptAuditRecord::fromPb(const lc::LANComputeReceiptAuditRecord& message)
{
    // Protobuf returns a default instance for an unset submessage, so a message without a receipt
    // yields empty texts and zeros here instead of a null access.
    const auto& receipt = message.receipt();
    const auto& payload = receipt.payload();
    const auto& identity = payload.execution_identity();
    const auto& model = payload.model();
    LanComputeReceiptAuditRecord record;
    record.executionId = text(payload.execution_id());
    record.reservationId = text(payload.reservation_id());
    record.consumerUid = text(payload.consumer_uid());
    record.consumerNodeId = text(payload.consumer_node_id());
    record.providerNodeId = text(payload.provider_node_id());
    record.spaceId = text(payload.space_id());
    record.pluginId = text(identity.plugin_id());
    record.instanceId = text(identity.instance_id());
    record.workerType = model.worker_type();
    record.modelId = text(model.model_id());
    record.revision = text(model.revision());
    record.precision = text(model.precision());
    record.quantization = text(model.quantization());
    record.runtime = text(model.runtime());
    record.runtimeVersion = text(model.runtime_version());
    record.modelAssetsSha256 = bytes(model.model_assets_sha256());
    record.replicaId = text(payload.replica_id());
    record.deviceIds = wireTextList(payload.device_ids());
    record.requestSha256 = bytes(payload.request_sha256());
    record.responseSha256 = bytes(payload.response_sha256());
    record.requestBytes = payload.request_bytes();
    record.responseBytes = payload.response_bytes();
    record.startedAtUnixMs = payload.started_at_unix_ms();
    record.completedAtUnixMs = payload.completed_at_unix_ms();
    record.recordedAtUnixMs = message.recorded_at_unix_ms();
    record.succeeded = payload.succeeded();
    record.failureCode = text(payload.failure_code());
    record.providerCertificateSha256 = bytes(receipt.provider_certificate_sha256());
    record.providerSignatureAlgorithm = text(receipt.provider_signature_algorithm());
    // Switches on the number, so a status without a case here, such as 0 or 3, becomes unknown and
    // is never taken for valid.
    switch (int(message.verification_status())) {
    case 1:
        record.verification = LanComputeReceiptVerification::providerSignatureValid;
        break;
    case 2:
        record.verification = LanComputeReceiptVerification::providerSignatureInvalid;
        break;
    default:
        record.verification = LanComputeReceiptVerification::unknown;
    }
    return record;
}

// A run from 1000 to 4500 gives 3500; one whose completion is still 0 gives 0 rather than a
// negative time.
qint64 LanComputeReceiptAuditRecord::durationMs() const
{
    return std::clamp<qint64>(completedAtUnixMs - startedAtUnixMs, 0, 2147483648LL);
}

} // namespace tolvane
