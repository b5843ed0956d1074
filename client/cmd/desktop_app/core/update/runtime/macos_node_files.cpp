/*
 * Builds the list of files that make up the shipped node agent and checks each one on disk. The
 * directories are checked first, then the licence tree is walked and compared with the required
 * names, and finally the libraries, licences and executable are checked as one list. The first
 * problem throws, so a returned list is complete. NodeRuntimeClosure relies on its order, taking
 * the last entry as the main executable.
 */
#include "core/update/runtime/macos_node_files.h"

#include "core/file/entries/file_entry.h"
#include "core/utils/app_errors.h"
#include "core/utils/posix_path.h"

#include <QDir>
#include <QDirIterator>

#include <algorithm>

namespace tolvane {

namespace {

const char* const kLibraries[] = {"libpdfium.dylib", "libsherpa-onnx-c-api.dylib", "libonnxruntime.1.17.1.dylib"};
const char* const kLicenceFolders[] = {"pdfium", "speech"};
const char* const kRequiredLicences[] = {
    "licenses/speech/provenance.json",         "licenses/speech/SHERPA-LICENSE",
    "licenses/speech/ONNX-LICENSE",            "licenses/speech/ONNX-ThirdPartyNotices.txt",
    "licenses/speech/ONNX-SOURCE-INFORMATION.txt",
};
const QString kMainExecutable = QStringLiteral("node_agent");

void requireDirectory(const QString& path)
{
    if (!FileEntry::at(path).isDirectory()) {
        throw StateError(QStringLiteral("Node 同包目录不是普通目录"));
    }
}

bool isNonEmptyRegularFile(const QString& path)
{
    const FileEntry entry = FileEntry::at(path);
    return entry.isRegularFile() && entry.size > 0;
}

QDir::Filters everyEntry()
{
    // Hidden and System bring in dot files, broken links and special files, so the walk meets them
    // and can refuse them.
    return QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
}

// Every licence file below "licenses", relative to `directory`; links are never followed.
QStringList licenceFiles(const QString& directory, const QString& licences)
{
    QStringList files;
    QDirIterator walk(licences, everyEntry(), QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        // The entry itself is examined, so a link to a directory is no directory here and fails
        // the check below.
        if (FileEntry::at(path).isDirectory()) {
            continue;
        }
        if (!isNonEmptyRegularFile(path)) {
            throw StateError(QStringLiteral("Node 同包许可证不是有效普通文件"));
        }
        // Relative to the shipped directory, not to the licence folder:
        // "licenses/speech/provenance.json", the form that the required names have.
        files.append(QDir(directory).relativeFilePath(path));
    }
    return files;
}

}  // namespace

QStringList macosNodeFiles(const QString& directory)
{
    const QString licences = joinPosix(directory, {QStringLiteral("licenses")});
    requireDirectory(directory);
    requireDirectory(licences);
    for (const char* folder : kLicenceFolders) {
        requireDirectory(joinPosix(licences, {QLatin1String(folder)}));
    }
    for (const char* folder : kLicenceFolders) {
        // The required names all lie under "speech", so this check is what notices an empty
        // "pdfium" folder.
        if (QDir(joinPosix(licences, {QLatin1String(folder)})).entryList(everyEntry()).isEmpty()) {
            throw StateError(QStringLiteral("Node 缺少同包许可证: ") + QLatin1String(folder));
        }
    }
    QStringList licenceList = licenceFiles(directory, licences);
    for (const char* required : kRequiredLicences) {
        if (!licenceList.contains(QLatin1String(required))) {
            throw StateError(QStringLiteral("Node 同包许可证清单不完整"));
        }
    }
    // Code-unit order, whatever the locale.
    std::sort(licenceList.begin(), licenceList.end());

    QStringList files;
    for (const char* library : kLibraries) {
        files.append(QLatin1String(library));
    }
    files += licenceList;
    files.append(kMainExecutable);
    for (const QString& entry : files) {
        if (!isNonEmptyRegularFile(joinPosix(directory, {entry}))) {
            throw StateError(QStringLiteral("Node 同包闭包缺件: ") + entry);
        }
    }
    return files;
}

}  // namespace tolvane
