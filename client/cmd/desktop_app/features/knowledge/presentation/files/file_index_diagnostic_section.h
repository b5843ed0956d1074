#pragma once

// The index health card of the file detail: how far the file's text and vector indexes are in
// sync, whether its chunks and vectors still match the file and the configuration in force, and
// why not. Read-only; it starts no calls.
//
//   column->addWidget(fileIndexDiagnosticSection(*detail.indexDiagnostic));

#include "features/knowledge/domain/file_index_diagnostic.h"

#include <QString>

class QWidget;

namespace tolvane {

QString derivedIndexStateLabel(DerivedIndexSyncState state);
QString derivedIndexFailureLabel(DerivedIndexFailureCode code);

QWidget* fileIndexDiagnosticSection(const FileIndexDiagnostic& diagnostic);

} // namespace tolvane
