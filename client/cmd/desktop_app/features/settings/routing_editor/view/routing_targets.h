#pragma once

// One row per routable capability: a drop-down of the active, validated cloud targets for it (an
// invalid current target stays visible as an extra entry) and the notes on the catalogue. The rows
// are built once; new inputs set them where they stand (a drop-down is filled again only when the
// targets it offers changed, the notes on candidates take the labels there are, a label more made
// only for a longer list than any before, those left over hidden: a reload that lists nothing for
// a while takes none away).
//
//   auto* rows = new RoutingTargets([&](WorkerType c, std::optional<RoutingTarget> t) { ... });
//   rows->setInputs({targets, candidates, enabled});

#include "core/services/capability/routing_values.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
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

    struct Inputs {
        QList<RoutingTarget> targets;
        QList<RoutingCandidate> candidates;
        bool enabled = false;

        bool operator==(const Inputs&) const = default;
    };

    explicit RoutingTargets(Select select, QWidget* parent = nullptr);

    void setInputs(const Inputs& inputs);

private:
    // The parts of one capability's row.
    struct Row {
        WorkerType capability;
        QComboBox* dropDown;
        QLabel* unconfigured;
        QLabel* invalid;
        QLabel* noSupported;
        QVBoxLayout* notes;
        QList<QLabel*> candidateNotes;
        QList<RoutingTarget> entries;
    };

    QWidget* buildRow(Row& row);
    void showRow(Row& row, const Inputs& inputs);

    Select select_;
    std::vector<Row> rows_;
};

} // namespace tolvane
