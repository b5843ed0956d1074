#pragma once

// A file listed in the import dialog; only `selected` changes after it was listed.
//
//   sizeLabel->setText(file.formattedSize());                      // "1.5 KB"
//   icon->setText(file.iconGlyph());                               // "picture_as_pdf" for a pdf

#include <QString>

#include <cstdint>

namespace tolvane {

struct PendingFile {
    QString path;
    QString name;
    std::int64_t size = 0;
    QString extension;   // lower case, without the dot; always importable
    bool selected = true;

    QString formattedSize() const;
    // The Material Icons glyph name of the file's type; a generic file for an unknown one.
    QString iconGlyph() const;
};

} // namespace tolvane
