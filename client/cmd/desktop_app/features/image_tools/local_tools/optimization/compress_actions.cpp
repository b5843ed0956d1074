/*
 * Turns the paths a user picks or drops into file entries, output names and size texts for the
 * batch image pages. Dropped paths are first resolved to matching files, then measured on disk,
 * and entries are built last from the measured sizes. The methods are static and keep no state
 * apart from the format and extension lists, which are built on first use and handed out by
 * reference.
 */
#include "features/image_tools/local_tools/optimization/compress_actions.h"

#include "core/file/output/output_name.h"
#include "core/file/paths/linked_folder_scan.h"
#include "core/labels/format_utils.h"

#include <QDir>
#include <QFileInfo>

namespace tolvane {

const ImageFormats& CompressActions::compressFormats()
{
    static const ImageFormats formats{{"JPG", "PNG", "WebP", "GIF"}};
    return formats;
}

const ImageFormats& CompressActions::metadataFormats()
{
    static const ImageFormats formats{{"JPG", "JPEG", "PNG", "WebP"}};
    return formats;
}

const QStringList& CompressActions::compressExtensions()
{
    static const QStringList extensions = compressFormats().extensions();
    return extensions;
}

const QStringList& CompressActions::metadataExtensions()
{
    static const QStringList extensions = metadataFormats().extensions();
    return extensions;
}

// Units step by 1024 and stop at MB: 1536 gives 1536 / 1024 = "1.5 KB", and 1073741824 gives
// "1024.00 MB".
QString CompressActions::formatBytes(qint64 bytes)
{
    if (bytes < 1024) {
        return QString::number(bytes) + QStringLiteral(" B");
    }
    if (bytes < 1048576) {
        return formatFixed(bytes / 1024.0, 1) + QStringLiteral(" KB");
    }
    return formatFixed(bytes / 1048576.0, 2) + QStringLiteral(" MB");
}

std::optional<QString> CompressActions::buildOutputPath(const QString& inputPath, const std::optional<QString>& outputFolder,
                                                        const QString& suffix)
{
    if (!outputFolder || outputFolder->isEmpty()) {
        return std::nullopt;
    }
    QString extension = OutputName::of(inputPath).extension.toLower();
    // The extension carries its dot and is lowercased before the test, so "A.WEBP" and "A" both
    // give ".jpg" while "A.PNG" gives ".png".
    if (extension.isEmpty() || extension == QLatin1String(".webp")) {
        extension = QStringLiteral(".jpg");
    }
    return QDir(*outputFolder).filePath(LiteOutputFileTarget::fileNameFromInput(extension, inputPath, suffix));
}

bool CompressActions::hasExtension(const QString& path, const QStringList& extensions)
{
    return hasExtensionIn(path, extensions);
}

QStringList CompressActions::scanFolderNow(const QString& folder, const QStringList& extensions)
{
    // The batch pages leave a folder's hidden files and folders (caches, editor copies) out.
    return scanFolderFollowingLinks(
        folder, [&extensions](const QString& path) { return hasExtension(path, extensions); },
        {.maxFiles = kMaxScannedFiles, .maxDepth = kMaxScanDepth, .includeHidden = false});
}

// Keeps the order of the dropped paths. Files are filtered by extension here, folders by their
// scan, and paths that are neither are dropped silently.
QStringList CompressActions::resolveDroppedPathsNow(const QStringList& paths, const QStringList& extensions)
{
    QStringList out;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isFile()) {
            if (hasExtension(path, extensions)) {
                out.append(path);
            }
        } else if (info.isDir()) {
            out.append(scanFolderNow(path, extensions));
        }
        // Tested after a dropped path has been added in full, so the list can end up longer than
        // the limit when a folder follows other paths.
        if (out.size() >= kMaxScannedFiles) {
            break;
        }
    }
    return out;
}

// Skipped paths leave no gap in the result, so each item carries its index: with the second of
// three paths already listed, the items hold 0 and 2. `paths` must therefore stay unchanged until
// the entries are made. `listed` is not extended along the way, so a path repeated in `paths`
// yields an item each time.
QList<CompressActions::FileSize> CompressActions::fileSizesNow(const QStringList& paths, const QSet<QString>& listed)
{
    QList<FileSize> out;
    for (qsizetype at = 0; at < paths.size(); ++at) {
        const QString& path = paths.at(at);
        const QFileInfo info(path);
        if (listed.contains(path) || !info.isFile()) {
            continue;
        }
        out.append({at, info.size()});
    }
    return out;
}

CompressFileEntry CompressActions::entryOf(const QString& path, qint64 size)
{
    CompressFileEntry entry;
    entry.path = path;
    entry.name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    entry.size = size;
    const qsizetype dot = entry.name.lastIndexOf(QLatin1Char('.'));
    // Stored without the dot, unlike the output extensions above: "a.tar.GZ" gives "gz". A name
    // with no dot becomes its own extension, so "README" gives "readme".
    entry.extension = (dot >= 0 ? entry.name.mid(dot + 1) : entry.name).toLower();
    return entry;
}

}  // namespace tolvane
