#pragma once

// The texts and choices of the repair flow that need no view: the plan's confirmation text, the
// registries a plan downloads from, the message of a failed registry check, which mirror addresses
// may carry downloads, and which steps belong to the plan the user confirmed.

#include "brivanta/facade/environment/software.pb.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <string>

namespace tolvane {

using SoftwareInstallSteps = QList<brivanta::facade::environment::SoftwareInstallStep>;

QString planMessage(const SoftwareInstallSteps& steps);
// npm and pip, each once, in order of first appearance ("npm"/"pip" exactly; others add nothing).
QList<brivanta::facade::environment::SoftwareRegistryType> registryTypesForSteps(const SoftwareInstallSteps& steps);
QString registryFailureMessage(const QList<brivanta::facade::environment::SoftwareRegistryCheckResult>& results);

// Packages fetched from a mirror are installed and run on this machine, so a mirror address the
// node agent proposes is used only when it is https with a host.
bool isSecureRegistryUrl(const std::string& url);
// The message of a mirror whose address is not https.
QString insecureMirrorMessage(const brivanta::facade::environment::SoftwareRegistryEndpoint& endpoint);

// Whether a step the node agent starts is one of the confirmed steps: the same command and
// arguments, and the same step id when both carry one.
bool stepInPlan(const brivanta::facade::environment::SoftwareInstallStep& step, const SoftwareInstallSteps& plan);
// The components the confirmed steps install, in plan order and each once; the requested ids when
// no step names its component.
QStringList planComponentIds(const SoftwareInstallSteps& steps, const QStringList& requested);

} // namespace tolvane
