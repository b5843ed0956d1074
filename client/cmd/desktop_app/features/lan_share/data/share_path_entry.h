#pragma once

// One local share as the node agent lists it.

#include <QString>

namespace tolvane {

struct SharePathEntry {
    QString shareId;
    QString name;
    QString localPath;
    bool isFile = false;
    QString suffix;

    friend bool operator==(const SharePathEntry&, const SharePathEntry&) = default;
};

} // namespace tolvane
