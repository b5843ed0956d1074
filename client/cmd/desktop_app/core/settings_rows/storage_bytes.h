#pragma once

// Byte counts on the settings page: "0 B" for 0 or less, whole bytes below 1 KB, otherwise one
// decimal in KB, MB, GB or TB (units of 1024; never beyond TB, so 1024 TB reads "1024.0 TB").

#include <QString>

namespace tolvane {

QString formatStorageBytes(qint64 bytes);

} // namespace tolvane
