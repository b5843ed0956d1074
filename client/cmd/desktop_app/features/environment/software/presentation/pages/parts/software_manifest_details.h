#pragma once

// The supply-chain manifest of a component: licence, upstream, package manager and id, direct
// dependencies, the runtime check, the distribution policy and the candidate sources.

#include "features/environment/software/domain/models/software_info.h"

#include <QFrame>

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
    explicit SoftwareManifestDetails(const SoftwareItem& item, QWidget* parent = nullptr);
};

} // namespace tolvane
