/*
 * Resolves a module's C entry from a library beside the executable; each failure returns null with
 * the reason in error.
 */
#include "core/platform/modules/feature_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <dlfcn.h>

namespace tolvane {

namespace {

// Whether the shared library App is mapped in this process already. Asking does not load it.
bool sharedAppLoaded()
{
    // RTLD_NOLOAD gives a handle only for a library already in the process, and that handle counts
    // as a reference, which dlclose() returns.
    void* app = dlopen(TOLVANE_APP_LIBRARY_FILE, RTLD_LAZY | RTLD_NOLOAD);
    if (!app) {
        return false;
    }
    dlclose(app);
    return true;
}

}  // namespace

void* resolveFeatureModuleEntry(const char* fileName, const char* entryName, FeatureModuleLinks links,
    QString& error)
{
    // This must come before load(), since mapping the module would itself pull in App.
    if (links == FeatureModuleLinks::sharedApp && !sharedAppLoaded()) {
        error = QStringLiteral("%1 takes App's classes from %2, which this process has not loaded (App is linked in)")
                    .arg(QLatin1String(fileName), QLatin1String(TOLVANE_APP_LIBRARY_FILE));
        return nullptr;
    }
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(fileName));
    QLibrary module(path);
    // The hint must be set before load() to keep the library mapped for good.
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
