/*
 * Keeps a size-limited log on disk: text goes to one current file, which rotation renames to
 * number 1 while older numbers move up, and files that are too many or too old are deleted. An
 * append may trigger a rotation, and a rotation ends with a prune, so one write can run the whole
 * chain and stops at the first step that fails. No state is held between calls; the folder's file
 * names and modification times are the record. The functions take no lock, so work on one folder
 * must not overlap.
 */
#include "core/log/log_files.h"

#include "core/log/log_tail_cleaner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <thread>

namespace tolvane::log_files {

namespace {

// Used to build rotated names and to pick files to prune; the pattern in rotatedFileNumber spells
// the prefix out again, so both must change together.
constexpr auto kFilePrefix = "velaro";
constexpr qint64 kBytesPerMb = 1'048'576;
constexpr int kDeleteAttempts = 5;

// Regular files directly in the folder (links are never followed or touched).
QFileInfoList regularFiles(const QString& directory)
{
    return QDir(directory).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                                         QDir::Name);
}

bool isLogFileName(const QString& name)
{
    // The size test leaves out a file named just ".log".
    return name.size() > 4 && name.endsWith(QLatin1String(".log"));
}

bool removeIfExists(const QString& path)
{
    return !QFileInfo::exists(path) || QFile::remove(path);
}

bool moveFile(const QString& from, const QString& to)
{
    // QFile::rename does not overwrite, so an existing target has to go first.
    return removeIfExists(to) && QFile::rename(from, to);
}

}  // namespace

QString currentFilePath(const QString& directory)
{
    return QDir(directory).filePath(QString::fromLatin1(kCurrentFileName));
}

QString rotatedFilePath(const QString& directory, qint64 n)
{
    return QDir(directory).filePath(QStringLiteral("%1.%2.log").arg(QLatin1String(kFilePrefix)).arg(n));
}

qint64 rotatedFileNumber(const QString& fileName)
{
    // "velaro.3.log" gives 3; "velaro.log" has no number part and gives -1.
    thread_local const QRegularExpression pattern(QStringLiteral("^velaro\\.([0-9]+)\\.log$"));
    const auto match = pattern.match(fileName);
    if (!match.hasMatch()) {
        return -1;
    }
    bool ok = false;
    const qint64 n = match.captured(1).toLongLong(&ok);
    // A number too large to read is still a rotated file, and beyond any retention count.
    return ok ? n : std::numeric_limits<qint64>::max();
}

bool append(const QString& directory, const AppLogConfig& config, const QByteArray& text,
            const QDateTime& now)
{
    if (directory.isEmpty() || !config.fileLoggingEnabled) {
        return true;
    }
    const QString path = currentFilePath(directory);
    const QFileInfo info(path);
    const qint64 size = info.exists() ? info.size() : 0;
    // Multiplied in 64 bits; a setting of 10 gives 10,485,760 bytes.
    const qint64 limit = qint64{config.maxFileSizeMb} * kBytesPerMb;
    // An empty or missing file is not rotated, so a text larger than the whole limit is still
    // written. Reaching the limit exactly also fits.
    if (size > 0 && size + text.size() > limit && !rotate(directory, config, now)) {
        return false;
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(text) == text.size();
}

bool rotate(const QString& directory, const AppLogConfig& config, const QDateTime& now)
{
    // Only the numbers present matter, so a large retention count costs nothing.
    std::vector<qint64> present;
    for (const QFileInfo& info : regularFiles(directory)) {
        const qint64 n = rotatedFileNumber(info.fileName());
        // With retainedFiles 5, numbers 1 to 3 move to 2 to 4 and the current file becomes 1.
        // Number 4 is not moved: 3 replaces it, or it stays when there is no 3.
        if (n >= 1 && n <= qint64{config.retainedFiles} - 2) {
            present.push_back(n);
        }
    }
    // Highest first, so a move never lands on a file still waiting to be moved; in ascending
    // order, moving 1 to 2 would delete 2 before it became 3.
    std::sort(present.rbegin(), present.rend());
    for (const qint64 n : present) {
        if (!moveFile(rotatedFilePath(directory, n), rotatedFilePath(directory, n + 1))) {
            return false;
        }
    }
    const QString current = currentFilePath(directory);
    if (QFileInfo::exists(current) && !moveFile(current, rotatedFilePath(directory, 1))) {
        return false;
    }
    // With retainedFiles 1, the file just renamed to number 1 is deleted again here.
    return pruneExpired(directory, config, now);
}

bool pruneExpired(const QString& directory, const AppLogConfig& config, const QDateTime& now)
{
    if (directory.isEmpty() || !QFileInfo(directory).isDir()) {
        return true;
    }
    // A retention of 7 days puts the cutoff 604,800 seconds before now.
    const QDateTime cutoff = now.addSecs(-qint64{config.retentionDays} * 24 * 3600);
    for (const QFileInfo& info : regularFiles(directory)) {
        if (!info.fileName().startsWith(QLatin1String(kFilePrefix))) {
            continue;
        }
        const qint64 n = rotatedFileNumber(info.fileName());
        // Unnumbered names, the current file among them, give -1 and can go by age alone. With
        // retainedFiles 5, number 5 is deleted and number 4 stays.
        const bool beyondRetained = n >= 0 && n >= config.retainedFiles;
        if ((beyondRetained || info.lastModified() < cutoff) && !QFile::remove(info.filePath())) {
            return false;
        }
    }
    return true;
}

void clear(const QString& directory, std::chrono::milliseconds retryDelay)
{
    if (directory.isEmpty() || !QFileInfo(directory).isDir()) {
        return;
    }
    for (const QFileInfo& info : regularFiles(directory)) {
        if (!isLogFileName(info.fileName())) {
            continue;
        }
        // The waits block the calling thread. Five tries make at most four waits, and a file that
        // has vanished meanwhile counts as removed.
        for (int attempt = 1; attempt <= kDeleteAttempts; ++attempt) {
            if (removeIfExists(info.filePath())) {
                break;
            }
            if (attempt < kDeleteAttempts) {
                std::this_thread::sleep_for(retryDelay);
            }
        }
    }
}

QString readTail(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    // A file of 300,000 bytes is read from offset 37,856, a file within the limit from 0.
    const qint64 start = std::max<qint64>(0, file.size() - kTailBytes);
    if (!file.seek(start)) {
        return QString();
    }
    QString text = QString::fromUtf8(file.readAll());
    // The cut can fall inside a line or inside a UTF-8 character; dropping everything through the
    // first line feed removes both. Without a line feed the text is kept as it is.
    if (start > 0) {
        const qsizetype lineFeed = text.indexOf(QLatin1Char('\n'));
        if (lineFeed >= 0) {
            text.remove(0, lineFeed + 1);
        }
    }
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace()) {
        --end;
    }
    text.truncate(end);
    return text;
}

std::optional<AppLogSnapshot> snapshot(const QString& directory)
{
    if (!QDir().mkpath(directory)) {
        return std::nullopt;
    }
    AppLogSnapshot result;
    result.directoryPath = directory;
    // The count and size cover every ".log" file directly in the folder, while the preview takes
    // just the two named below.
    for (const QFileInfo& info : regularFiles(directory)) {
        if (isLogFileName(info.fileName())) {
            ++result.fileCount;
            result.totalBytes += info.size();
        }
    }
    QStringList parts;
    for (const char* name : {kCurrentFileName, "node_agent.log"}) {
        // The node agent writes its log unsanitised; the preview is shown and copied.
        const QString tail =
            cleanLogTail(readTail(QDir(directory).filePath(QString::fromLatin1(name)))).join(QLatin1Char('\n'));
        // A missing or blank file gets no heading.
        if (!tail.isEmpty()) {
            parts.append(QStringLiteral("=== %1 ===\n").arg(QLatin1String(name)) + tail);
        }
    }
    result.preview = parts.join(QStringLiteral("\n\n"));
    return result;
}

bool writePortableConfig(const QString& configDirectory, const AppLogConfig& config)
{
    if (!QDir().mkpath(configDirectory)) {
        return false;
    }
    const QString target = QDir(configDirectory).filePath(QStringLiteral("logging.json"));
    // In the target's own folder, so the rename stays within one file system.
    const QString temporary = target + QStringLiteral(".tmp");
    const QByteArray json = portableLogConfigJson(config);
    QFile file(temporary);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(json) == json.size() && file.flush();
    // Closed before the rename, because Windows does not rename a file that is still open this
    // way.
    file.close();
    std::error_code error;
    // std::filesystem::rename replaces the target in one step; QFile::rename refuses to.
    if (written) {
        std::filesystem::rename(QFile::encodeName(temporary).toStdString(),
                                QFile::encodeName(target).toStdString(), error);
    }
    // A failed write never reaches the rename, so the previous target stays in place.
    if (!written || error) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

}  // namespace tolvane::log_files
