#pragma once

// A file listed in the import dialog; only `selected` changes after it was listed.

#include <QString>

#include <cstdint>

namespace tolvane {

struct PendingFile {
    QString path;
    QString name;
    std::int64_t size = 0;
    QString extension;   // lower case, without the dot; always importable
    bool selected = true;
};

} // namespace tolvane
