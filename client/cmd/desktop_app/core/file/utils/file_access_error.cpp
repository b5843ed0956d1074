#include "core/file/utils/file_access_error.h"

#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger instance(QStringLiteral("FileAccess"));
    return instance;
}

struct Reason {
    const char* key;
    const char* fallback;
};

// What a user can act on, told from the file system as it is now: the system's error text says
// the same in English only.
Reason readReason(const QFileInfo& info)
{
    if (!info.exists()) {
        return {"file.read.missing", "找不到文件 {name}"};
    }
    if (info.isDir()) {
        return {"file.read.is_folder", "{name} 是文件夹，不是文件"};
    }
    if (!info.isReadable()) {
        return {"file.read.denied", "没有读取 {name} 的权限"};
    }
    return {"file.read.io_failed", "读取 {name} 时出错"};
}

// What the system said of a write, as far as the reason needs it.
enum class WriteFault { other, denied, noResources };

Reason writeReason(const QFileInfo& info, WriteFault fault)
{
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists()) {
        return {"file.write.folder_missing", "保存位置 {folder} 不存在"};
    }
    if (info.isDir()) {
        return {"file.write.is_folder", "{name} 是文件夹，不能写入"};
    }
    if ((info.exists() && !info.isWritable()) || !folder.isWritable() || fault == WriteFault::denied) {
        return {"file.write.denied", "没有写入 {name} 的权限"};
    }
    if (fault == WriteFault::noResources) {
        return {"file.write.no_resources", "写入 {name} 时磁盘空间或系统资源不足"};
    }
    return {"file.write.io_failed", "写入 {name} 时出错，请检查磁盘空间"};
}

WriteFault writeFaultOf(int systemError)
{
    switch (systemError) {
    case EACCES:
    case EPERM:
    case EROFS:
        return WriteFault::denied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EMFILE:
    case ENFILE:
        return WriteFault::noResources;
    default:
        return WriteFault::other;
    }
}

FileSystemError accessError(const QString& path, FileAccess access, WriteFault fault, const QString& systemText,
                            int systemError)
{
    const QFileInfo info(path);
    const Reason reason = access == FileAccess::read ? readReason(info) : writeReason(info, fault);
    // The system's words go to the log only (without the path, which may name the user).
    logger().w(QStringLiteral("%1 failed: %2 (%3)")
                   .arg(access == FileAccess::read ? QStringLiteral("read") : QStringLiteral("write"), systemText,
                        QString::fromLatin1(reason.key)));
    ErrorShownText shown{QString::fromLatin1(reason.key), QString::fromUtf8(reason.fallback),
                         {{QStringLiteral("name"), info.fileName()},
                          {QStringLiteral("folder"), QDir::toNativeSeparators(info.absolutePath())}}};
    // The message is worded now, in the language in force, for callers that pass it on as it is;
    // a screen words the shown text in its own.
    const QString message = tr(shown.key, shown.fallback, shown.args);
    return FileSystemError(AppError(message, std::move(shown)), path, systemError);
}

}  // namespace

FileSystemError fileAccessError(const QFileDevice& file, const QString& path, FileAccess access)
{
    const WriteFault fault = file.error() == QFileDevice::ResourceError ? WriteFault::noResources : WriteFault::other;
    return accessError(path, access, fault, file.errorString(), 0);
}

FileSystemError fileAccessError(int systemError, const QString& path, FileAccess access)
{
    return accessError(path, access, writeFaultOf(systemError), QString::fromLocal8Bit(std::strerror(systemError)),
                       systemError);
}

}  // namespace tolvane
