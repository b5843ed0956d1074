#pragma once

// The messages a text tool shows after writing a file: "Saved to: {path}" with the file's name,
// and "Save failed: {error}" with the public text of the failure.

#include <QString>

#include <exception>

namespace tolvane {

QString textToolSavedText(const QString& path);
QString textToolSaveFailedText(const std::exception& error);
// The same with the public reason already worded.
QString textToolSaveFailedText(const QString& reason);

}  // namespace tolvane
