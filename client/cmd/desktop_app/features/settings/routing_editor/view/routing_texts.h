#pragma once

// The texts of routing modes and routed capabilities, and the automation keys of the rows.

#include "core/services/capability/routing_values.h"

#include <QString>

namespace tolvane {

QString routingModeLabel(RoutingMode mode);
QString routingModeDescription(RoutingMode mode);
QString routingCapabilityLabel(WorkerType capability);

struct RoutingKeys {
    // "routing_target_" and the given text (the rows pass the WorkerType value's name).
    static QString target(const QString& name) { return QStringLiteral("routing_target_") + name; }
};

} // namespace tolvane
