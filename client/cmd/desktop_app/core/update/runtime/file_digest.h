#pragma once

#include <QString>

namespace tolvane {

// Same length, then the same SHA-256 digest; an unreadable file equals nothing.
bool sameFileContent(const QString& a, const QString& b);

}  // namespace tolvane
