#pragma once

// What kind of entry a path names, looking at the entry itself (a symbolic link is a link, never
// what it points to).

#include <QString>

#include <optional>
#include <sys/types.h>

namespace tolvane {

struct FileEntry {
    enum class Kind { Missing, RegularFile, Directory, SymbolicLink, Other };

    Kind kind = Kind::Missing;
    qint64 size = 0;
    mode_t mode = 0;

    static FileEntry at(const QString& path);

    bool exists() const { return kind != Kind::Missing; }
    bool isRegularFile() const { return kind == Kind::RegularFile; }
    bool isDirectory() const { return kind == Kind::Directory; }
};

}  // namespace tolvane
