#include "core/startup/entry/app_folder_check.h"

#include <QDir>
#include <QFileInfo>

namespace tolvane {

namespace {

bool usable(const QString& folder)
{
    return QDir().mkpath(folder) && QFileInfo(folder).isDir() && QFileInfo(folder).isWritable();
}

}  // namespace

std::optional<QString> unusableFolderReason(const PlatformPaths& paths)
{
    for (const QString& folder : {QDir(paths.configDir).filePath(QStringLiteral("ui")),
                                  QDir(paths.stateDir).filePath(QStringLiteral("ui/logs"))}) {
        if (!usable(folder)) {
            return QStringLiteral("无法写入文件夹：%1\nThe folder cannot be written: %1").arg(QDir::toNativeSeparators(folder));
        }
    }
    return std::nullopt;
}

QString relativeHomeReason()
{
    return QStringLiteral("BRIVANTA_HOME 必须为绝对路径\nBRIVANTA_HOME must be an absolute path");
}

}  // namespace tolvane
