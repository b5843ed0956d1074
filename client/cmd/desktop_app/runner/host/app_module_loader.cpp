#include "runner/host/app_module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace tolvane {

namespace {

// The loader's messages may span lines (a missing dependency names it on a line of its own).
QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
}

}  // namespace

QString appModulePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(TOLVANE_APP_MODULE_FILE));
}

std::variant<AppModuleEntry, QString> loadAppModule(const QString& path)
{
    QLibrary module(path);
    if (!module.load()) {
        return QStringLiteral("cannot load the application module: %1").arg(oneLine(module.errorString()));
    }
    const auto entry = reinterpret_cast<AppModuleEntry>(module.resolve(kAppModuleEntryName));
    if (entry == nullptr) {
        return QStringLiteral("the application module %1 has no entry %2: %3")
            .arg(path, QLatin1String(kAppModuleEntryName), oneLine(module.errorString()));
    }
    return entry;
}

}  // namespace tolvane
