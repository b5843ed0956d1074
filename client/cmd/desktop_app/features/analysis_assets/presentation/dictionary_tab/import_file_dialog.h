#pragma once

// The import dialog of the stopword, synonym and custom dictionary views: a chosen .txt file
// (none each time it opens), an optional name field, a format hint, "取消" and "Import".
// "Import" without a file warns and keeps the dialog open.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace tolvane {

class ProviderContainer;

struct ImportFileDialogTexts {
    QString title;
    QString hint;
    std::optional<QString> nameLabel;   // a name field above the file row when given
    QString key;
};

void openImportFileDialog(QWidget* context, ProviderContainer& scope, ImportFileDialogTexts texts,
    std::function<void(QString path, QString name)> onImport);

} // namespace tolvane
