#pragma once

// The texts and choices of the repair flow that need no view: the plan's confirmation text, the
// registries a plan downloads from, and the message of a failed registry check.

#include "brivanta/facade/environment/software.pb.h"

#include <QList>
#include <QString>

namespace tolvane {

using SoftwareInstallSteps = QList<brivanta::facade::environment::SoftwareInstallStep>;

QString planMessage(const SoftwareInstallSteps& steps);
// npm and pip, each once, in order of first appearance ("npm"/"pip" exactly; others add nothing).
QList<brivanta::facade::environment::SoftwareRegistryType> registryTypesForSteps(const SoftwareInstallSteps& steps);
QString registryFailureMessage(const QList<brivanta::facade::environment::SoftwareRegistryCheckResult>& results);

} // namespace tolvane
