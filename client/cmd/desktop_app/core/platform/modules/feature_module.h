#pragma once

// The features' own modules (EXIF, usage charts, PDF engine, voice media): shared libraries beside
// the executable that App loads on first use, so their libraries cost no start-up. Each hands App
// one table behind one C entry; the table begins with an `int version` that App checks.
//
//   static const PdfEngineTable* const table = loadFeatureModuleOrLog<PdfEngineTable>(logger(),
//       "libtolvane_pdf_engine.so", kPdfEngineTableEntry, kPdfEngineTableVersion);   // none: fall back

#include "core/log/tagged_logger.h"

#include <QString>

#include <variant>

namespace tolvane {

// What a module binds to beyond Qt and the libraries of its own.
enum class FeatureModuleLinks {
    qtOnly,
    // The shared library App, for App's classes (the voice media module). Such a module loads only
    // where that App is already in the process (the app); where App's code is linked into the
    // executable (a test), loading it would map a second App beside it. That App's static start-up
    // registers the protocol's files again, which protobuf takes for a fatal error and throws out
    // of the loader: the loader's lock then stays taken for ever, and the next library load or
    // first thread_local of any other thread (the UI thread's first time zone) waits on it.
    sharedApp,
};

// The module's entry, or none with `error` set. A loaded module is never unloaded: the objects it
// made and the threads of its libraries may live until the process ends.
void* resolveFeatureModuleEntry(const char* fileName, const char* entryName, FeatureModuleLinks links,
    QString& error);

template <class Table>
std::variant<const Table*, QString> loadFeatureModule(const char* fileName, const char* entryName, int version,
    FeatureModuleLinks links = FeatureModuleLinks::qtOnly)
{
    QString error;
    void* entry = resolveFeatureModuleEntry(fileName, entryName, links, error);
    if (!entry) {
        return error;
    }
    using Entry = const Table* (*)();
    const Table* table = reinterpret_cast<Entry>(entry)();
    if (!table || table->version != version) {
        return QStringLiteral("%1 has no table of version %2").arg(QLatin1String(fileName)).arg(version);
    }
    return table;
}

// The table, or none once `logger` has said why at error level.
template <class Table>
const Table* loadFeatureModuleOrLog(const TaggedLogger& logger, const char* fileName, const char* entryName, int version)
{
    const auto loaded = loadFeatureModule<Table>(fileName, entryName, version);
    if (const QString* why = std::get_if<QString>(&loaded)) {
        logger.e(QStringLiteral("%1 cannot be used: %2").arg(QLatin1String(fileName), *why));
        return nullptr;
    }
    return std::get<const Table*>(loaded);
}

}  // namespace tolvane
