#pragma once

// The parts of an output file name. The extension is the base name from its last "." on, dot
// included; a leading "." does not start one (".png" is a stem without extension).

#include <QString>

namespace tolvane {

struct OutputName {
    QString stem;
    QString extension;

    static OutputName of(const QString& path);
};

// The last element of a POSIX path ("" for a path ending in "/").
QString baseNameOf(const QString& path);

}  // namespace tolvane
