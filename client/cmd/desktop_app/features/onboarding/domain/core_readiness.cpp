/*
 * Reduces the machine summary, the AI providers and the signed-in flag to one list of readiness
 * items. buildCoreReadinessSnapshot computes a level for each kind, through summaryLevel for the
 * machine checks and providerLevel for the AI service. The snapshot's queries then only search
 * those levels and keep no state of their own. The list order is a contract: item() finds a kind
 * by its enum value, so both places that fill the list must follow the enum.
 */
#include "features/onboarding/domain/core_readiness.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

// Must list the kinds in enum order, since initial() appends in this order and item() uses the
// enum value as index.
constexpr CoreReadinessKind kKinds[] = {CoreReadinessKind::operatingSystem, CoreReadinessKind::cpu,
                                        CoreReadinessKind::memory, CoreReadinessKind::disk,
                                        CoreReadinessKind::gpu, CoreReadinessKind::aiProvider};

bool anyLevel(const CoreReadinessSnapshot& snapshot, CoreReadinessLevel level)
{
    return std::any_of(snapshot.items.begin(), snapshot.items.end(),
                       [level](const CoreReadinessItem& item) { return item.level == level; });
}

// The five machine checks share one rule: loading while the summary loads, unavailable without
// a usable summary or when the condition fails, else ready.
CoreReadinessLevel summaryLevel(const AsyncValue<ReadinessSummaryFacts>& summary,
                                bool (*condition)(const ReadinessSummaryFacts&))
{
    // Tested first, so a reload shows as loading even when an earlier value is still held.
    if (summary.isLoading()) {
        return CoreReadinessLevel::loading;
    }
    // The order matters: the condition reads value(), so it may run only once a value is known to
    // be there.
    if (summary.hasError() || !summary.hasValue() || !condition(summary.value())) {
        return CoreReadinessLevel::unavailable;
    }
    return CoreReadinessLevel::ready;
}

CoreReadinessLevel providerLevel(const AsyncValue<QList<ReadinessProvider>>& providers, bool signedIn,
                                 int usable)
{
    // Comes before the provider state: without a sign-in the answer is authenticationRequired,
    // even if the provider list is loading or failed.
    if (!signedIn) {
        return CoreReadinessLevel::authenticationRequired;
    }
    if (providers.isLoading()) {
        return CoreReadinessLevel::loading;
    }
    if (providers.hasError() || !providers.hasValue()) {
        return CoreReadinessLevel::unavailable;
    }
    // Providers that are configured but not usable don't count: one active but not validated and
    // one inactive give usable 0, hence actionRequired.
    return usable < 1 ? CoreReadinessLevel::actionRequired : CoreReadinessLevel::ready;
}

}  // namespace

CoreReadinessSnapshot CoreReadinessSnapshot::initial()
{
    CoreReadinessSnapshot snapshot;
    for (auto kind : kKinds) {
        snapshot.items.append({kind, CoreReadinessLevel::loading, {}, 0});
    }
    return snapshot;
}

bool CoreReadinessSnapshot::isLoading() const
{
    return anyLevel(*this, CoreReadinessLevel::loading);
}

bool CoreReadinessSnapshot::hasUnavailable() const
{
    return anyLevel(*this, CoreReadinessLevel::unavailable);
}

bool CoreReadinessSnapshot::requiresAuthentication() const
{
    return anyLevel(*this, CoreReadinessLevel::authenticationRequired);
}

bool CoreReadinessSnapshot::needsAiProvider() const
{
    // A provider list that is loading or failed to load doesn't count as a missing provider;
    // hasUnavailable() reports the failure instead.
    const auto level = item(CoreReadinessKind::aiProvider).level;
    return level == CoreReadinessLevel::actionRequired || level == CoreReadinessLevel::authenticationRequired;
}

const CoreReadinessItem& CoreReadinessSnapshot::item(CoreReadinessKind kind) const
{
    // The index must exist, so this needs a filled snapshot from initial() or
    // buildCoreReadinessSnapshot; a default-constructed one has no items.
    return items.at(static_cast<int>(kind));
}

CoreReadinessSnapshot buildCoreReadinessSnapshot(const AsyncValue<QList<ReadinessProvider>>& providers,
                                                 bool signedIn,
                                                 const AsyncValue<ReadinessSummaryFacts>& summary)
{
    // Details and counts come from the value held, also the previous one kept while reloading.
    const ReadinessSummaryFacts facts = summary.hasValue() ? summary.value() : ReadinessSummaryFacts{};
    // Counted from the held list even during a reload, so the item can carry a count while its
    // level says loading.
    int usable = 0;
    if (providers.hasValue()) {
        usable = static_cast<int>(std::count_if(providers.value().begin(), providers.value().end(),
                                                [](const ReadinessProvider& p) { return p.isUsable(); }));
    }
    // A missing count makes the GPU unavailable, while a reported count of 0 is only advisory:
    // absent gives unavailable, 0 gives advisory, 2 gives ready.
    auto gpuLevel = summaryLevel(summary, [](const ReadinessSummaryFacts& s) { return s.gpuCount.has_value(); });
    if (gpuLevel == CoreReadinessLevel::ready && facts.gpuCount.value_or(0) == 0) {
        gpuLevel = CoreReadinessLevel::advisory;
    }
    CoreReadinessSnapshot snapshot;
    // Keep the rows in enum order for item(). The last field changes its unit by row: CPU cores,
    // bytes for memory and disk, number of GPUs, number of usable providers; the operating system
    // has none and passes 0.
    snapshot.items = {
        {CoreReadinessKind::operatingSystem,
         summaryLevel(summary, [](const ReadinessSummaryFacts& s) { return !s.os.isEmpty(); }), facts.os, 0},
        {CoreReadinessKind::cpu, summaryLevel(summary, [](const ReadinessSummaryFacts& s) { return s.cpuCores >= 1; }),
         facts.cpuModel, facts.cpuCores},
        {CoreReadinessKind::memory,
         summaryLevel(summary, [](const ReadinessSummaryFacts& s) { return s.memoryTotalBytes.value_or(0) >= 1; }),
         QString(), facts.memoryTotalBytes.value_or(0)},
        {CoreReadinessKind::disk,
         summaryLevel(summary, [](const ReadinessSummaryFacts& s) { return s.diskFreeBytes.has_value(); }), QString(),
         facts.diskFreeBytes.value_or(0)},
        {CoreReadinessKind::gpu, gpuLevel, facts.gpuName, facts.gpuCount.value_or(0)},
        {CoreReadinessKind::aiProvider, providerLevel(providers, signedIn, usable), QString(), usable},
    };
    return snapshot;
}

QString formatReadinessBytes(qint64 bytes)
{
    if (bytes < 1) {
        return QStringLiteral("0 B");
    }
    static const char* const units[] = {"B", "KB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes);
    int index = 0;
    // Stops at index 4, the last unit, so larger amounts stay in TB: 2048 TB is printed as such.
    // Without the bound, units would be read past its end.
    while (value >= 1024 && index < 4) {
        value /= 1024;
        ++index;
    }
    // 1536 becomes 1.5 at index 1 and prints "1.5 KB"; 10240 becomes 10 and prints "10 KB"; 5
    // stays at index 0 and prints "5 B" with no decimal.
    const QString number = (value < 10 && index > 0) ? QString::number(value, 'f', 1)
                                                     : QString::number(std::llround(value));
    return number + QLatin1Char(' ') + QLatin1String(units[index]);
}

}  // namespace tolvane
