#pragma once

// The plain values of capability routing and the strict checks that make them out of the node
// agent's replies. A reply that fails a check is refused whole (FormatError).

#include "brivanta/facade/capability/capability.pb.h"

#include <QList>
#include <QString>

#include <array>

namespace tolvane {

using brivanta::client::common::WorkerType;
using brivanta::facade::capability::RoutingMode;

// The twelve worker kinds that routing accepts, in the order the routing editor lists them.
inline constexpr std::array<WorkerType, 12> routableCapabilities{brivanta::client::common::WORKER_TYPE_LLM,
    brivanta::client::common::WORKER_TYPE_VLM, brivanta::client::common::WORKER_TYPE_S2S,
    brivanta::client::common::WORKER_TYPE_TEXT_EMBEDDING, brivanta::client::common::WORKER_TYPE_IMAGE_EMBEDDING,
    brivanta::client::common::WORKER_TYPE_RERANK, brivanta::client::common::WORKER_TYPE_ASR,
    brivanta::client::common::WORKER_TYPE_TTS, brivanta::client::common::WORKER_TYPE_TRANSLATION,
    brivanta::client::common::WORKER_TYPE_ANALYSIS, brivanta::client::common::WORKER_TYPE_DIARIZATION,
    brivanta::client::common::WORKER_TYPE_IMAGE_OCR};

bool isRoutableCapability(WorkerType type);

struct RoutingTarget {
    WorkerType capability = brivanta::client::common::WORKER_TYPE_UNSPECIFIED;
    QString providerId;
    QString modelId;

    bool operator==(const RoutingTarget&) const = default;
};

// Over all three fields, so targets equal by value meet in sets.
std::size_t qHash(const RoutingTarget& target, std::size_t seed = 0) noexcept;

struct RoutingConfiguration {
    RoutingMode mode = brivanta::facade::capability::ROUTING_MODE_UNSPECIFIED;
    qint64 revision = 0;
    QList<RoutingTarget> targets;

    bool operator==(const RoutingConfiguration&) const = default;
};

struct RoutingCandidate {
    QString providerId;
    QString displayName;
    QString modelId;
    QList<WorkerType> capabilities;
    bool active = false;
    bool validationCurrentPassed = false;

    bool supports(WorkerType capability) const;

    bool operator==(const RoutingCandidate&) const = default;
    bool matches(const RoutingTarget& target) const;
};

inline constexpr int kMaxRoutingTargets = 32;
inline constexpr int kMaxRoutingCandidates = 4096;

// "Invalid routing policy" / "Invalid routing target".
RoutingConfiguration routingConfigurationOf(const brivanta::facade::capability::RoutingPolicy& policy);
// "Invalid routing catalog scope" / "Invalid routing catalog".
QList<RoutingCandidate> routingCandidatesOf(const brivanta::facade::capability::ListCloudTargetsResponse& reply,
    const brivanta::facade::capability::RoutingScope& requestedScope);

} // namespace tolvane
