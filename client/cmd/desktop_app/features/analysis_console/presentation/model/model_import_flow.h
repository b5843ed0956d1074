#pragma once

// Importing a model from a local file: the platform's file picker for the model kind's
// extensions, then the import dialog naming the file and the model with "导入后立即激活";
// "Import" hands the full path to the model operations.

#include "brivanta/client/plugins/analysis/analysis_model.pb.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace tolvane {

class ProviderContainer;

struct ModelImportTarget {
    QString modelId;
    QString name;
    QString language;  // empty for a language detector
    brivanta::client::plugins::analysis::ModelType type;
};

// The picker's extensions, the dialog's title and note per model kind.
QStringList modelImportExtensions(brivanta::client::plugins::analysis::ModelType type);

// Nothing happens when the picker is cancelled or `context` is gone once it closes.
void startModelImport(ProviderContainer& scope, QWidget* context, ModelImportTarget target);
void showModelImportDialog(ProviderContainer& scope, QWidget* context, const ModelImportTarget& target, const QString& path);

} // namespace tolvane
