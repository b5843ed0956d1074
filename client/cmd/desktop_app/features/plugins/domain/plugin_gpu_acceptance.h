#pragma once

// The GPU runtime terms of an install plan, the consent handed to the install, and the rows of
// the acceptance audit. Digests are shown as they arrive and returned unchanged.
//
//   auto confirmation = PluginGPUInstallConfirmation::forTerms(*plan.gpuAcceptance, consentTicked, now);

#include "brivanta/client/plugins/management/plugin_gpu_acceptance.pb.h"
#include "brivanta/client/plugins/management/plugin_install.pb.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tolvane {

enum class PluginInstallLayerType { rootMetadata, host, module, runtime, overlay, model };

struct PluginGPUAcceptedLayer {
    // Only overlay and runtime are told apart here: every other type reads as runtime.
    PluginInstallLayerType layerType = PluginInstallLayerType::runtime;
    QString layerId;
    QString reviewSubjectSha256;
};

struct PluginGPUInstallAcceptance {
    QString userId;
    QString agreementVersion;
    QString agreementSha256;
    QString releaseChannel;
    QString releaseId;
    QString packageIndexSha256;
    QString noticesSubjectSha256;
    QString planSha256;
    bool acceptanceRequired = false;
    std::vector<PluginGPUAcceptedLayer> nvidiaLayers;

    // Only for a response that has a binding.
    static PluginGPUInstallAcceptance fromPb(const brivanta::client::plugins::management::GetPluginInstallPlanResponse& plan);
};

// What the install dialog hands to the install when a plan carries GPU terms.
struct PluginGPUInstallConfirmation {
    QString userId;
    QString planSha256;
    QString agreementSha256;
    bool agreeAndDownload = false;
    QString requestId;

    // `consent` counts only when the terms require one.
    static PluginGPUInstallConfirmation forTerms(const PluginGPUInstallAcceptance& terms, bool consent,
        std::int64_t nowMicros);
    brivanta::client::plugins::management::PluginGPUAcceptanceConfirmation toPb() const;
};

// "gpu-install-<µs>-<first 12 of the plan digest>"; a shorter digest is taken whole.
QString gpuInstallRequestId(std::int64_t nowMicros, const QString& planSha256);
QString gpuRevokeRequestId(std::int64_t nowMicros, const QString& acceptanceId);

enum class PluginGPUAcceptanceStatus { accepted, revoked, invalidated, unknown };

struct PluginGPUAcceptanceAuditRecord {
    QString acceptanceId;
    QString pluginId;
    QString pluginVersion;
    QString agreementId;
    QString agreementVersion;
    QString agreementSha256;
    QString releaseChannel;
    QString releaseId;
    QString packageIndexSha256;
    QString rootPackageSha256;
    QString noticesSubjectSha256;
    QString planSha256;
    PluginGPUAcceptanceStatus status = PluginGPUAcceptanceStatus::unknown;
    QString stateReason;
    std::optional<QDateTime> acceptedAt;

    static PluginGPUAcceptanceAuditRecord fromPb(const brivanta::client::plugins::management::PluginGPUAcceptanceRecord& record);
};

} // namespace tolvane
