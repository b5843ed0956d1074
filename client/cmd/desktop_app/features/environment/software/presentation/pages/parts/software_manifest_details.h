#pragma once

// The supply-chain manifest of a component: licence, upstream, package manager and id, direct
// dependencies, the runtime check, the distribution policy and the candidate sources. Its lines are
// made once and set to each reading of the component the card tells.

#include "features/environment/software/domain/models/software_info.h"

#include "core/widgets/binding/bound_part.h"

#include <QFrame>

#include <functional>

namespace tolvane {

// The "label: value" lines of the manifest, each only when its value is not empty.
QStringList manifestLines(const SoftwareItem& item);
// "候选源: a (url) -> b", or empty without sources.
QString packageSourcesLine(const SoftwareItem& item);
// Whether the manifest shows anything.
bool hasManifest(const SoftwareItem& item);

class SoftwareManifestDetails : public QFrame {
    Q_OBJECT
public:
    // `item` gives the component shown, again after each change `follow` tells.
    SoftwareManifestDetails(const Follow& follow, std::function<const SoftwareItem&()> item, QWidget* parent = nullptr);
};

} // namespace tolvane
