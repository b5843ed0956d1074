#include "core/platform/modules/feature_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace tolvane {

void* resolveFeatureModuleEntry(const char* fileName, const char* entryName, QString& error)
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(fileName));
    QLibrary module(path);
    module.setLoadHints(QLibrary::PreventUnloadHint);
    if (!module.load()) {
        error = module.errorString().replace(QLatin1Char('\n'), QLatin1Char(' '));
        return nullptr;
    }
    void* entry = reinterpret_cast<void*>(module.resolve(entryName));
    if (!entry) {
        error = QStringLiteral("%1 has no entry %2").arg(QLatin1String(fileName), QLatin1String(entryName));
    }
    return entry;
}

}  // namespace tolvane
