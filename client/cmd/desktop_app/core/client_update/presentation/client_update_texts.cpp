/*
 * Turns update state into the translated strings and numbers the update views show. The functions
 * keep no state of their own: components, stages and failures map to translation keys, and byte
 * counts become megabytes, a share and a percentage.
 */
#include "core/client_update/presentation/client_update_texts.h"

#include "core/i18n/tr.h"

#include <cmath>

namespace tolvane {

namespace {

constexpr double kBytesPerMegabyte = 1048576.0;

}  // namespace

QString componentName(ClientComponent component)
{
    // With no default label, compilers can warn when a new component lacks a case; velaro leaves
    // the switch and takes the return below it.
    switch (component) {
    case ClientComponent::updater:
        return tr(QStringLiteral("settings.update.updater_component"));
    case ClientComponent::nodeAgent:
        return tr(QStringLiteral("settings.about.node_component"));
    case ClientComponent::velaro:
        break;
    }
    return tr(QStringLiteral("settings.about.ui_component"));
}

QString stageText(UpdateStage stage)
{
    // The key is built from stageName, so renaming a stage there changes the key: downloading
    // gives "settings.update.downloading".
    return tr(QStringLiteral("settings.update.") + stageName(stage));
}

QString failureText(const ClientUpdateState& state)
{
    // Without failure details there is no code or recovery outcome to report, so the general
    // message stands alone.
    if (!state.failure) {
        return tr(QStringLiteral("settings.update.failed"));
    }
    const NodeUpdateFailure& failure = *state.failure;
    return tr(failure.messageKey()) + QStringLiteral(" (") + failure.diagnosticId() + QStringLiteral(")\n") +
           tr(failure.recoveryFailed() ? QStringLiteral("settings.update.node_recovery_failed")
                                       : QStringLiteral("settings.update.node_recovered"));
}

QString impactText(ClientComponent component)
{
    switch (component) {
    case ClientComponent::updater:
        return tr(QStringLiteral("settings.update.updater_impact"));
    case ClientComponent::nodeAgent:
        return tr(QStringLiteral("settings.update.node_impact"));
    case ClientComponent::velaro:
        break;
    }
    return tr(QStringLiteral("settings.update.ui_impact"));
}

QString megabytes(qint64 bytes)
{
    return QString::number(static_cast<double>(bytes) / kBytesPerMegabyte, 'f', 1);
}

std::optional<double> downloadShare(const UpdateProgress& progress)
{
    // Requiring a total of at least 1 also rules out division by zero; 512 of 2048 bytes gives
    // 0.25.
    if (progress.stage != UpdateStage::downloading || progress.total < 1) {
        return std::nullopt;
    }
    return static_cast<double>(progress.received) / static_cast<double>(progress.total);
}

int downloadPercent(double share)
{
    // Rounding down keeps 100 for a finished download: a share of 0.999 gives 99.
    return static_cast<int>(std::floor(share * 100.0));
}

}  // namespace tolvane
