#pragma once

// The bookmark store file: one JSON object from path to bookmark text, in the order the entries
// were first saved. Every rewrite happens under an exclusive lock on "<store>.lock", re-reads the
// file under it (entries written meanwhile by another process survive) and replaces the store by
// renaming a complete file, so readers see either the old or the new content.

#include <QList>
#include <QPair>
#include <QString>

namespace tolvane {

using BookmarkEntries = QList<QPair<QString, QString>>;

class BookmarkStore {
public:
    explicit BookmarkStore(QString path) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }

    // Empty when there is no store yet. Throws FileSystemError "授权记录不是普通文件" for a link,
    // folder or other entry, FormatError for anything but an object of texts.
    BookmarkEntries read() const;
    // Sets one entry and returns the whole new content.
    BookmarkEntries write(const QString& key, const QString& bookmark) const;

private:
    QString m_path;
};

// The store file or its lock must be a regular file or nothing (links are not followed).
void checkBookmarkFile(const QString& path);

}  // namespace tolvane
