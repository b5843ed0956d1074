/*
 * Turns the values of a receipt into the text the audit views show, and decides whether a receipt
 * passes the outcome filter and the search. The functions work from their arguments alone and keep
 * no state, so they can be called in any order. A time below 1 and an empty digest both become the
 * same dash. Labels meant for the screen go through t(), while the diagnostic summary uses fixed
 * keys that do not change with the interface language.
 */
#include "features/lan_share/presentation/audit/audit_format.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"

#include <QDateTime>

namespace tolvane {

namespace {
const QString kDash = QStringLiteral("—");
}

// Shown in the machine's own time zone, so one receipt can read differently on two machines;
// auditDiagnosticSummary keeps the raw milliseconds for comparing.
QString formatAuditTime(qint64 unixMs)
{
    if (unixMs < 1)
        return kDash;
    return QDateTime::fromMSecsSinceEpoch(unixMs).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString formatAuditDetailTime(qint64 unixMs)
{
    if (unixMs < 1)
        return kDash;
    return QDateTime::fromMSecsSinceEpoch(unixMs).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// An id of 17 characters becomes 8 + 1 + 6 = 15, losing 3 from its middle. Ids that differ only in
// the middle look alike afterwards, so the result is for display and not for comparing.
QString shortAuditId(const QString& id)
{
    if (id.size() < 17)
        return id;
    return id.left(8) + QStringLiteral("…") + id.right(6);
}

QString auditHex(const QByteArray& bytes)
{
    return bytes.isEmpty() ? kDash : QString::fromLatin1(bytes.toHex());
}

QString auditVerificationLabel(LanComputeReceiptVerification verification)
{
    switch (verification) {
    case LanComputeReceiptVerification::providerSignatureValid:
        return t("lan.compute_audit.signature_valid", "签名有效");
    case LanComputeReceiptVerification::providerSignatureInvalid:
        return t("lan.compute_audit.signature_invalid", "签名无效");
    // Leaves the switch for the last return, which also catches a value outside the enum, so both
    // read as not verified.
    case LanComputeReceiptVerification::unknown:
        break;
    }
    return t("lan.compute_audit.signature_unknown", "未验证");
}

QString auditWorkerTypeLabel(const LanComputeReceiptAuditRecord& record)
{
    QString name = QString::fromStdString(brivanta::client::common::WorkerType_Name(record.workerType));
    // Protobuf gives an empty name for a number its enum does not define; the number itself is
    // then shown, such as "7".
    if (name.isEmpty())
        name = QString::number(int(record.workerType));
    const QString prefix = QStringLiteral("WORKER_TYPE_");
    return name.startsWith(prefix) ? name.mid(prefix.size()) : name;
}

QString auditDiagnosticSummary(const LanComputeReceiptAuditRecord& record)
{
    QString verification;
    switch (record.verification) {
    case LanComputeReceiptVerification::providerSignatureValid:
        verification = QStringLiteral("providerSignatureValid");
        break;
    case LanComputeReceiptVerification::providerSignatureInvalid:
        verification = QStringLiteral("providerSignatureInvalid");
        break;
    case LanComputeReceiptVerification::unknown:
        verification = QStringLiteral("unknown");
        break;
    }
    // Times stay raw here, so a missing one reads "0" and not the dash; an empty digest still
    // gives the dash.
    const QStringList lines{
        QStringLiteral("execution_id=") + record.executionId,
        QStringLiteral("reservation_id=") + record.reservationId,
        QStringLiteral("space_id=") + record.spaceId,
        QStringLiteral("consumer_uid=") + record.consumerUid,
        QStringLiteral("consumer_node_id=") + record.consumerNodeId,
        QStringLiteral("provider_node_id=") + record.providerNodeId,
        QStringLiteral("plugin_id=") + record.pluginId,
        QStringLiteral("instance_id=") + record.instanceId,
        QStringLiteral("model_id=") + record.modelId,
        QStringLiteral("replica_id=") + record.replicaId,
        QStringLiteral("device_ids=") + record.deviceIds.join(QLatin1Char(',')),
        QStringLiteral("started_at_unix_ms=") + QString::number(record.startedAtUnixMs),
        QStringLiteral("completed_at_unix_ms=") + QString::number(record.completedAtUnixMs),
        QStringLiteral("succeeded=") + (record.succeeded ? QStringLiteral("true") : QStringLiteral("false")),
        QStringLiteral("failure_code=") + record.failureCode,
        QStringLiteral("request_sha256=") + auditHex(record.requestSha256),
        QStringLiteral("response_sha256=") + auditHex(record.responseSha256),
        QStringLiteral("provider_certificate_sha256=") + auditHex(record.providerCertificateSha256),
        QStringLiteral("provider_signature_verification=") + verification,
    };
    return joinedParts(lines, QStringLiteral("\n"));
}

bool matchesAuditFilters(const LanComputeReceiptAuditRecord& record, AuditOutcomeFilter filter, const QString& query)
{
    if (filter == AuditOutcomeFilter::succeeded && !record.succeeded)
        return false;
    if (filter == AuditOutcomeFilter::failed && record.succeeded)
        return false;
    // Trimmed before the test for empty, so a query of nothing but spaces keeps the receipt.
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return true;
    QStringList fields{record.executionId, record.reservationId, record.consumerNodeId, record.providerNodeId,
        record.pluginId, record.instanceId, record.modelId, record.replicaId};
    // Each device id is a field of its own, so a query cannot match across two of them: with
    // "gpu0" and "gpu1", "0gpu" finds nothing.
    fields.append(record.deviceIds);
    return std::any_of(fields.begin(), fields.end(), [&q](const QString& field) { return field.toLower().contains(q); });
}

} // namespace tolvane
