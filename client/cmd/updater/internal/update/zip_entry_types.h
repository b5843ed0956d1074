#pragma once

#include "internal/update/error.h"

#include <string>

namespace updater {

// libarchive reports a zip entry that a Unix zip tool recorded as a named pipe as a regular file.
// The type is read here from the central directory's external attributes (the Unix mode in their
// high 16 bits), and an archive holding anything but files, folders and links is refused.
Status refuseZipSpecialEntries(const std::string& archivePath);

} // namespace updater
