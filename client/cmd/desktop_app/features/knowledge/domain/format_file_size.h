#pragma once

// Byte counts for people wherever a file's or a collection's size is shown: "512 B", "1.5 KB",
// "1024.0 MB", "1.0 GB" (units of 1024, one decimal from KB up; just below a unit stays in the
// smaller one). The convert tools and the knowledge screens share this one rule.

#include <QString>

namespace tolvane {

QString formatFileSize(qint64 bytes);

} // namespace tolvane
