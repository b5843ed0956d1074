#pragma once

// The picture formats one image tool takes, as one table: the labels it shows ("JPG", "PNG") and,
// from them, the file extensions its picker offers and its drop zone takes. A label stands for
// every extension of its format (JPG for .jpg and .jpeg, TIFF for .tif and .tiff, HEIC for .heic
// and .heif), so a page's hint, its labels, its picker and its drop never disagree.
//
//   const ImageFormats kCropFormats{{"JPG", "PNG", "WebP", "GIF", "BMP"}};
//   picker->pickFiles(kCropFormats.extensions(), ...);
//   zone.acceptedTypes = kCropFormats.labels;
//   zone.subtitle = kCropFormats.supportedText();

#include <QString>
#include <QStringList>

namespace tolvane {

struct ImageFormats {
    QStringList labels;

    // Lower case, in the labels' order, each once.
    QStringList extensions() const;
    // Whether the file name of `path` ends in one of them (in any case).
    bool accepts(const QString& path) const;
    // "支持 JPG, PNG, WebP 格式" in the user's language.
    QString supportedText() const;
};

// The extension of the file name of `path` (what follows its last dot), in lower case; empty for a
// name without one. A dot in a folder's name ("v1.2/photo") is no extension.
QString fileExtensionOf(const QString& path);
// Whether that extension is one of `extensions` (lower case).
bool hasExtensionIn(const QString& path, const QStringList& extensions);

// The extensions a format label stands for (lower case); an unknown label stands for itself.
QStringList extensionsOfLabel(const QString& label);
QStringList extensionsOfLabels(const QStringList& labels);

}  // namespace tolvane
