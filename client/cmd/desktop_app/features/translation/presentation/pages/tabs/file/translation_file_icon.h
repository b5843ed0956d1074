#pragma once

// The icon at the start of a file card of the file tab, by the file's extension: the first "."
// wherever it stands is dropped and the rest compared in lower case. Always in the primary colour.
//
//   row->addWidget(translationFileIcon(translationFileExtension(file.name)));

#include <QString>

class QLabel;

namespace tolvane {

// The extension of the name's last segment with its ".", empty without one.
QString translationFileExtension(const QString& name);
QString translationFileGlyph(const QString& extension);
QLabel* translationFileIcon(const QString& extension);

} // namespace tolvane
