#pragma once

// Whether this machine is ready for the first knowledge task: six checks (system, CPU, memory,
// disk, GPU, AI service) built from the node agent's readiness summary, the usable AI providers
// and the signed-in flag.
//
//   CoreReadinessSnapshot snapshot = buildCoreReadinessSnapshot(providers, signedIn, summary);
//   if (snapshot.needsAiProvider()) showProviderRow();

#include "core/state/async_value.h"

#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

enum class CoreReadinessKind { operatingSystem, cpu, memory, disk, gpu, aiProvider };
enum class CoreReadinessLevel { loading, ready, advisory, actionRequired, authenticationRequired, unavailable };

// The readiness summary's fields read here. Presence follows the message: a field the node
// agent did not fill is absent.
struct ReadinessSummaryFacts {
    QString os;
    QString cpuModel;
    qint32 cpuCores = 0;
    std::optional<qint64> memoryTotalBytes;
    std::optional<qint64> diskFreeBytes;
    std::optional<qint32> gpuCount;
    QString gpuName;
    bool operator==(const ReadinessSummaryFacts&) const = default;
};

// What the readiness needs to know of one configured AI provider.
struct ReadinessProvider {
    bool isActive = false;
    bool validationPassed = false;
    bool isUsable() const { return isActive && validationPassed; }
    bool operator==(const ReadinessProvider&) const = default;
};

struct CoreReadinessItem {
    CoreReadinessKind kind;
    CoreReadinessLevel level = CoreReadinessLevel::loading;
    QString detail;
    qint64 count = 0;
    bool operator==(const CoreReadinessItem&) const = default;
};

struct CoreReadinessSnapshot {
    QList<CoreReadinessItem> items;  // one per kind, in kind order

    // Every kind still loading: the snapshot before any input is known.
    static CoreReadinessSnapshot initial();
    bool isLoading() const;
    bool hasUnavailable() const;
    bool requiresAuthentication() const;
    bool needsAiProvider() const;
    const CoreReadinessItem& item(CoreReadinessKind kind) const;
    bool operator==(const CoreReadinessSnapshot&) const = default;
};

CoreReadinessSnapshot buildCoreReadinessSnapshot(const AsyncValue<QList<ReadinessProvider>>& providers,
                                                 bool signedIn,
                                                 const AsyncValue<ReadinessSummaryFacts>& summary);

// "0 B" below 1; then B, KB, MB, GB, TB, one decimal below 10 except for bytes.
QString formatReadinessBytes(qint64 bytes);

}  // namespace tolvane
