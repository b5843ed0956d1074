#pragma once

#include "internal/update/error.h"
#include "internal/update/manifest.h"

#include <string>

namespace updater {

// Unpacks a zip or tar.gz update package into a fresh staging folder, treating it as hostile.
Status extractPackage(const std::string& archivePath, const std::string& stagingDir, const Artifact& artifact);

} // namespace updater
