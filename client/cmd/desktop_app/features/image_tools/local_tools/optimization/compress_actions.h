#pragma once

// The file side of the batch tools: byte texts, output paths in a chosen folder, and the folder
// walk that collects images. The walk follows links but enters each real folder once, and stops
// at kMaxScannedFiles images or kMaxScanDepth levels.
//
//   QStringList images = CompressActions::scanFolderNow(folder, CompressActions::compressExtensions());

#include "features/image_tools/services/formats/image_formats.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

struct CompressFileEntry {
    QString name;
    QString path;
    qint64 size = 0;
    QString extension;
};

class CompressActions {
public:
    CompressActions() = delete;

    static constexpr int kMaxScannedFiles = 10000;
    static constexpr int kMaxScanDepth = 32;

    // The formats of the compress and the metadata removal pages: their labels, pickers, drops
    // and folder walks.
    static const ImageFormats& compressFormats();  // JPG PNG WebP GIF
    static const ImageFormats& metadataFormats();  // JPG JPEG PNG WebP
    static const QStringList& compressExtensions();
    static const QStringList& metadataExtensions();

    // "1023 B", "1.5 KB", "5.00 MB".
    static QString formatBytes(qint64 bytes);
    // None without a folder (the service then writes beside the input); WebP and extension-less
    // inputs become ".jpg".
    static std::optional<QString> buildOutputPath(const QString& inputPath, const std::optional<QString>& outputFolder,
                                                  const QString& suffix);
    static bool hasExtension(const QString& path, const QStringList& extensions);
    // Blocking: run on a worker.
    static QStringList scanFolderNow(const QString& folder, const QStringList& extensions);
    static QStringList resolveDroppedPathsNow(const QStringList& paths, const QStringList& extensions);
    // The place in `paths` and the size of each path that is a file not among `listed`: what the
    // list of files reads from the disk. Its entries are made from it by entryOf where the list
    // that keeps them lives: made on a worker, thousands of names would be freed into that
    // worker's heap arena, which keeps their room for the process's life.
    struct FileSize {
        qsizetype at = 0;
        qint64 size = 0;
    };
    static QList<FileSize> fileSizesNow(const QStringList& paths, const QSet<QString>& listed);
    static CompressFileEntry entryOf(const QString& path, qint64 size);
};

}  // namespace tolvane
