#pragma once

// The messages a text tool shows after writing a file: "Saved to: {path}" with the file's name,
// and "Save failed: {error}" with the public reason of the failure (as a run words it).

#include <QString>

namespace tolvane {

QString textToolSavedText(const QString& path);
QString textToolSaveFailedText(const QString& reason);

}  // namespace tolvane
