#pragma once

// The images-to-PDF page's rules without a screen: one chosen image, which paths are images the
// builder takes, the size texts and the name the PDF gets.

#include <QString>

namespace tolvane {

struct ImageFile {
    QString name;  // the last path component
    QString path;
    qint64 size = 0;  // measured when added

    // "1023 B", "1.0 KB", "1024.0 KB", "1.0 MB"; halves round up (1280 bytes are "1.3 KB").
    QString formattedSize() const;
};

// PNG, JPG or JPEG by the text after the name's last dot, any case; ".png" alone has none.
bool isSupportedImagePath(const QString& path);
QString formatImagesSize(qint64 bytes);
// The file name written for the name field's text: "images.pdf" when blank, ".pdf" added or put
// in place of another extension, a ".pdf" name (any case) kept, only the last path component.
QString imagesPdfFileName(const QString& typed, const QString& folder);

}  // namespace tolvane
