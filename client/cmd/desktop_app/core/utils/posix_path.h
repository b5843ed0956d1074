#pragma once

// Path arithmetic with POSIX rules ("/" separators), whatever the host; no file is touched.

#include <QString>

#include <initializer_list>

namespace tolvane {

// Appends each name with one "/"; an absolute name replaces what came before.
QString joinPosix(const QString& base, std::initializer_list<QString> names);
// Removes ".", ".." and doubled separators.
QString normalisePosix(const QString& path);
// The path without its last element ("." for a bare name, "/" for a root entry).
QString dirnamePosix(const QString& path);

}  // namespace tolvane
