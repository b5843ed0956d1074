#pragma once

// Opens the module that holds App (see app_module_entry.h) and resolves its entry. The module
// lies next to the executable, so a moved installation finds its own.
//
//   const auto loaded = loadAppModule(appModulePath());
//   if (const QString* error = std::get_if<QString>(&loaded)) { /* one line on stderr, exit 1 */ }

#include "runner/module/app_module_entry.h"

#include <QString>

#include <variant>

namespace tolvane {

// The module's path: the executable's folder and the module's file name.
QString appModulePath();

// The entry, or a one-line message naming the module and the loader's error. The module stays
// loaded for the rest of the process.
std::variant<AppModuleEntry, QString> loadAppModule(const QString& path);

}  // namespace tolvane
