#pragma once

// The template text the import-template dialog shows, loaded once per format from the packaged
// assets and kept for the life of the process (a failed load too, as the empty text).
//
//   const auto& text = ref.watch(importTemplateProvider(ImportFormat::txt));

#include "core/state/async_value_notifier.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace tolvane {

enum class ImportFormat { txt };

class ImportTemplateLoader {
public:
    // The empty text for a format without a template or when the asset cannot be read.
    static QCoro::Task<QString> loadTemplate(ImportFormat format);
    // Where the txt template is read from; tests point it elsewhere.
    static void setTemplatePathForTesting(QString path);
    static void clearCacheForTesting();
};

extern const NotifierProviderFamily<AsyncValueNotifier<QString>, ImportFormat> importTemplateProvider;

} // namespace tolvane
