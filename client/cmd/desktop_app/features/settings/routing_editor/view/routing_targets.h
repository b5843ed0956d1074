#pragma once

// One row per routable capability: a drop-down of the active, validated cloud targets for it (an
// invalid current target stays visible as an extra entry) and the notes on the catalogue.
//
//   auto* rows = new RoutingTargets;
//   rows->setInputs(targets, candidates, enabled, [&](WorkerType c, std::optional<RoutingTarget> t) { ... });

#include "core/services/capability/routing_values.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace tolvane {

// The entries of a capability's drop-down after "no target": the current target first when no
// option equals it, then the options.
struct RoutingTargetChoices {
    std::optional<RoutingTarget> current;
    QList<RoutingCandidate> listing;  // candidates that list the capability, whatever their status
    QList<RoutingTarget> entries;
    bool valid = true;
};

RoutingTargetChoices routingTargetChoices(WorkerType capability, const QList<RoutingTarget>& targets,
    const QList<RoutingCandidate>& candidates);

class RoutingTargets : public QWidget {
    Q_OBJECT
public:
    using Select = std::function<void(WorkerType, const std::optional<RoutingTarget>&)>;

    explicit RoutingTargets(QWidget* parent = nullptr);

    void setInputs(const QList<RoutingTarget>& targets, const QList<RoutingCandidate>& candidates, bool enabled,
        Select select);

private:
    QWidget* row(WorkerType capability, const QList<RoutingTarget>& targets,
        const QList<RoutingCandidate>& candidates, bool enabled);

    QVBoxLayout* rows_;
    Select select_;
};

} // namespace tolvane
