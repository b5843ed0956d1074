/*
 * Carries the user's consent to a GPU install between the protocol and the UI. An install plan is
 * read into terms, the terms and the user's answer make a confirmation, and the confirmation is
 * written back as a message. Audit records of earlier acceptances are read separately. The hashes
 * are copied as text and are neither computed nor compared here.
 */
#include "features/plugins/domain/plugin_gpu_acceptance.h"

#include "core/services/wire_timestamp.h"

namespace tolvane {

namespace pm = brivanta::client::plugins::management;

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

} // namespace

PluginGPUInstallAcceptance PluginGPUInstallAcceptance::fromPb(const pm::GetPluginInstallPlanResponse& plan)
{
    // Protobuf returns a default message for an unset field, so a plan without a binding gives
    // empty texts and no layers rather than failing.
    const auto& binding = plan.gpu_acceptance_binding();
    PluginGPUInstallAcceptance terms;
    terms.userId = text(binding.user_id());
    terms.agreementVersion = text(binding.agreement().agreement_version());
    terms.agreementSha256 = text(binding.agreement().agreement_sha256());
    terms.releaseChannel = text(binding.release().channel());
    terms.releaseId = text(binding.release().release_id());
    terms.packageIndexSha256 = text(binding.release().package_index_sha256());
    terms.noticesSubjectSha256 = text(binding.release().notices_subject_sha256());
    terms.planSha256 = text(plan.plan_sha256());
    terms.acceptanceRequired = plan.gpu_acceptance_required();
    for (const auto& layer : binding.nvidia_layers()) {
        // Two outcomes only: any layer type other than overlay is shown as runtime, including one
        // this client does not know.
        terms.nvidiaLayers.push_back({layer.layer_type() == pm::PLUGIN_INSTALL_LAYER_TYPE_OVERLAY
                                          ? PluginInstallLayerType::overlay
                                          : PluginInstallLayerType::runtime,
            text(layer.layer_id()), text(layer.review_subject_sha256())});
    }
    return terms;
}

QString gpuInstallRequestId(std::int64_t nowMicros, const QString& planSha256)
{
    // With the time 1700000000000000 and a plan hash starting "0123456789abcdef", the id is
    // "gpu-install-1700000000000000-0123456789ab". A hash shorter than 12 characters is used
    // whole.
    return QStringLiteral("gpu-install-") + QString::number(nowMicros) + QLatin1Char('-') + planSha256.left(12);
}

QString gpuRevokeRequestId(std::int64_t nowMicros, const QString& acceptanceId)
{
    // The acceptance id goes in uncut, unlike the plan hash in an install id.
    return QStringLiteral("gpu-revoke-") + QString::number(nowMicros) + QLatin1Char('-') + acceptanceId;
}

// Binds the answer to the exact user, plan and agreement the terms were read from. The request id
// is fixed here, so converting the same confirmation twice sends the same id, while confirming
// again at another microsecond makes a new one.
PluginGPUInstallConfirmation PluginGPUInstallConfirmation::forTerms(const PluginGPUInstallAcceptance& terms,
    bool consent, std::int64_t nowMicros)
{
    // Consent counts only where the plan asks for it: a ticked box with acceptanceRequired false
    // still gives agreeAndDownload false. The values are positional, so they must follow the order
    // of the struct's fields.
    return {terms.userId, terms.planSha256, terms.agreementSha256, terms.acceptanceRequired && consent,
        gpuInstallRequestId(nowMicros, terms.planSha256)};
}

pm::PluginGPUAcceptanceConfirmation PluginGPUInstallConfirmation::toPb() const
{
    pm::PluginGPUAcceptanceConfirmation message;
    message.set_user_id(userId.toStdString());
    message.set_plan_sha256(planSha256.toStdString());
    message.set_agreement_sha256(agreementSha256.toStdString());
    message.set_agree_and_download(agreeAndDownload);
    message.set_request_id(requestId.toStdString());
    return message;
}

// Flattens the nested binding into one row. The plan hash comes from the record itself, not from
// the binding.
PluginGPUAcceptanceAuditRecord PluginGPUAcceptanceAuditRecord::fromPb(const pm::PluginGPUAcceptanceRecord& record)
{
    const auto& binding = record.binding();
    PluginGPUAcceptanceAuditRecord row;
    row.acceptanceId = text(record.acceptance_id());
    row.pluginId = text(binding.plugin_id());
    row.pluginVersion = text(binding.plugin_version());
    row.agreementId = text(binding.agreement().agreement_id());
    row.agreementVersion = text(binding.agreement().agreement_version());
    row.agreementSha256 = text(binding.agreement().agreement_sha256());
    row.releaseChannel = text(binding.release().channel());
    row.releaseId = text(binding.release().release_id());
    row.packageIndexSha256 = text(binding.release().package_index_sha256());
    row.rootPackageSha256 = text(binding.release().root_package_sha256());
    row.noticesSubjectSha256 = text(binding.release().notices_subject_sha256());
    row.planSha256 = text(record.plan_sha256());
    switch (record.state()) {
    case pm::PLUGIN_GPU_ACCEPTANCE_STATE_ACCEPTED:
        row.status = PluginGPUAcceptanceStatus::accepted;
        break;
    case pm::PLUGIN_GPU_ACCEPTANCE_STATE_REVOKED:
        row.status = PluginGPUAcceptanceStatus::revoked;
        break;
    case pm::PLUGIN_GPU_ACCEPTANCE_STATE_INVALIDATED:
        row.status = PluginGPUAcceptanceStatus::invalidated;
        break;
    // A state this client does not list is kept as unknown, so it is not mistaken for a valid
    // acceptance.
    default:
        row.status = PluginGPUAcceptanceStatus::unknown;
        break;
    }
    row.stateReason = text(record.state_reason());
    // An unset protobuf timestamp would read as the 1970 epoch, so the field is filled only when
    // the record carries a time.
    if (record.has_accepted_at()) {
        row.acceptedAt = wireTimestampUtc(record.accepted_at());
    }
    return row;
}

} // namespace tolvane
