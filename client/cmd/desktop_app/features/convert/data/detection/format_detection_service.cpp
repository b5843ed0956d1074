/*
 * Compares a file's leading bytes with its extension, proposes a corrected name and carries out
 * the rename. These are separate calls that keep no state between them: resultFor works on bytes
 * alone, buildFixPreview only looks for a free name, and fixFileExtension checks source and target
 * again because the disk may have changed since the preview. Read errors leave analyzeFile as
 * exceptions, whereas a failed rename is logged and returned as a result.
 */
#include "features/convert/data/detection/format_detection_service.h"

#include "features/convert/domain/format_detection/mime_resolver.h"

#include "core/async/error_text.h"
#include "core/async/run_on_worker.h"
#include "core/file/output/output_name.h"
#include "core/file/utils/file_access_error.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>

namespace tolvane {

namespace {

const TaggedLogger& formatDetectionLogger()
{
    static const TaggedLogger log(QStringLiteral("FormatDetection"));
    return log;
}

QString sourceMissingText()
{
    return tr(QStringLiteral("convert.result.fix_source_missing"), QStringLiteral("源文件不存在"));
}

QString targetTakenText()
{
    return tr(QStringLiteral("convert.result.fix_target_taken"), QStringLiteral("目标文件已存在，请重新生成修复预览"));
}

// Sets a taken name apart from other rename failures, so that fixFileExtension can ask for a new
// preview instead of giving the general error text.
class RenameTargetTaken : public std::runtime_error {
public:
    RenameTargetTaken() : std::runtime_error("target exists") {}
};

// Returns at most kHeaderLength bytes: a 5-byte file gives 5, and an empty file gives an empty
// array without an error. Throws when the path is not a regular file or cannot be opened or read.
QByteArray readHeader(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        throw fileAccessError(file, path, FileAccess::read);
    }
    const QByteArray header = file.read(FormatDetectionService::kHeaderLength);
    // An array without data does not tell an empty file from a failed read, so the file's error
    // state decides.
    const bool failed = header.isNull() && file.error() != QFileDevice::NoError;
    file.close();
    if (failed) {
        throw fileAccessError(file, path, FileAccess::read);
    }
    return header;
}

// Renames without ever replacing: a target that appeared since the check makes the call fail.
void renameNoReplace(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // RENAME_NOREPLACE makes the test and the rename one step in the kernel; with a separate
    // exists() test another process could create the target in between and lose its file. AT_FDCWD
    // resolves relative paths against the working directory.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) {
        return;
    }
    if (errno == EEXIST) {
        throw RenameTargetTaken();
    }
    // Other causes end here, such as a target on another file system or a file system that does
    // not support the flag.
    throw std::runtime_error(std::string("rename failed: ") + std::strerror(errno));
}

}  // namespace

FormatDetectionService& FormatDetectionService::instance()
{
    static FormatDetectionService service;
    return service;
}

QString FormatDetectionService::ownExtension(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Covers both no dot (-1) and a leading dot (0), so .bashrc has no extension, while
    // /a/photo.tar.GZ gives .gz. Cutting at the last slash first keeps a dot in a folder name, as
    // in /a.b/photo, from counting.
    return dot <= 0 ? QString() : name.mid(dot).toLower();
}

DetectionResult FormatDetectionService::resultFor(const QString& path, const QByteArray& header)
{
    QString mime = resolveMimeType(path, header);
    // Unrecognised content goes on under the generic binary type, so that formatInfoFor has a type
    // to look up and the caller still gets the header dumps.
    if (mime.isEmpty()) {
        mime = QStringLiteral("application/octet-stream");
    }
    const FormatInfo info = formatInfoFor(mime, header);
    const QString own = ownExtension(path);
    DetectionResult result;
    result.mimeType = mime;
    result.formatName = info.formatName;
    result.detectedExtension = info.extension;
    result.category = info.category;
    result.confidence = info.confidence;
    result.convertibleTo = info.convertibleTo;
    result.hexHeader = bytesToHex(header);
    result.asciiHeader = bytesToAscii(header);
    // A mismatch needs both extensions to be known: a file without one, or a format that lists
    // none, is not flagged, and neither is an alias. The own extension is lower case with its dot,
    // so the detected one has to come in the same form for the comparison to hold.
    result.isExtensionMismatch = !own.isEmpty() && !info.extension.isEmpty() && own != info.extension
        && !isExtensionAlias(own, info.extension);
    return result;
}

QCoro::Task<DetectionResult> FormatDetectionService::analyzeFile(QString path) const
{
    QCoro::Task<QByteArray> reading = runOnWorker([path] { return readHeader(path); });
    const QByteArray header = co_await std::move(reading);
    co_return resultFor(path, header);
}

QCoro::Task<std::optional<ExtensionFixPreview>> FormatDetectionService::buildFixPreview(QString sourcePath,
                                                                                         QString extension) const
{
    QCoro::Task<std::optional<ExtensionFixPreview>> planning = runOnWorker([sourcePath, extension]() -> std::optional<ExtensionFixPreview> {
        if (!QFileInfo::exists(sourcePath)) {
            return std::nullopt;
        }
        // Accepts the extension with or without its dot: jpg and .jpg both give .jpg.
        const QString dotted = extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
        const QFileInfo info(sourcePath);
        const QString folder = info.path();
        // A rename keeps the file's own stem as it is.
        const QString stem = OutputName::of(sourcePath).stem;
        const QString target = QDir(folder).filePath(stem + dotted);
        if (!QFileInfo::exists(target)) {
            return ExtensionFixPreview{sourcePath, target, false};
        }
        // Counts up to the first free name: with photo.jpg and photo (1).jpg taken, the preview
        // offers photo (2).jpg and its last field is true. Nothing is reserved, so the name may be
        // gone by the time the fix runs.
        for (qint64 n = 1;; ++n) {
            const QString candidate = QDir(folder).filePath(QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(dotted));
            if (!QFileInfo::exists(candidate)) {
                return ExtensionFixPreview{sourcePath, candidate, true};
            }
        }
    });
    const std::optional<ExtensionFixPreview> preview = co_await std::move(planning);
    co_return preview;
}

QCoro::Task<ExtensionFixResult> FormatDetectionService::fixFileExtension(ExtensionFixPreview preview) const
{
    QCoro::Task<ExtensionFixResult> renaming = runOnWorker([preview] {
            if (!QFileInfo::exists(preview.sourcePath)) {
                return ExtensionFixResult{false, std::nullopt, sourceMissingText()};
            }
            const QFileInfo target(preview.targetPath);
            // exists() follows links and is false for a dangling one, although the name is
            // occupied; isSymLink() catches that case.
            if (target.exists() || target.isSymLink()) {
                return ExtensionFixResult{false, std::nullopt, targetTakenText()};
            }
            // Handles a target that appeared after the check above. Other exceptions leave the
            // lambda and surface at the co_await, where they are logged.
            try {
                renameNoReplace(preview.sourcePath, preview.targetPath);
            } catch (const RenameTargetTaken&) {
                return ExtensionFixResult{false, std::nullopt, targetTakenText()};
            }
            return ExtensionFixResult{true, preview.targetPath, std::nullopt};
    });
    std::exception_ptr error;
    try {
        const ExtensionFixResult result = co_await std::move(renaming);
        co_return result;
    } catch (...) {
        error = std::current_exception();
    }
    formatDetectionLogger().e(QStringLiteral("修复扩展名失败: ") + describeError(error));
    co_return ExtensionFixResult{false, std::nullopt, publicErrorMessage(error)};
}

}  // namespace tolvane
