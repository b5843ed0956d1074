/*
 * Builds a small form around a file picker and hands the picked path and the typed name to the
 * caller's callback. The pick and confirm buttons share one string, empty at first, which the
 * picker fills and confirm checks. A confirmed import closes the dialog before the callback runs,
 * so the callback must not count on the dialog's widgets.
 */
#include "features/analysis_assets/presentation/dictionary_tab/import_file_dialog.h"

#include "features/analysis_assets/presentation/dictionary_tab/resource_view_parts.h"
#include "features/plugin_settings/frame/plugin_file_picker.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/input/themed_text_field.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

// texts.key is the stem of the object names: "analysis_stopword_import_dialog" gives
// "analysis_stopword_import_dialog_pick" for the pick button. scope is captured by reference, so
// it must outlive the dialog.
void openImportFileDialog(QWidget* context, ProviderContainer& scope, ImportFileDialogTexts texts,
    std::function<void(QString path, QString name)> onImport)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 12);
    ThemedTextField* name = nullptr;
    if (texts.nameLabel) {
        name = resourceField(*texts.nameLabel, texts.key + QStringLiteral("_name"));
        column->addWidget(name);
    }
    auto* row = new QHBoxLayout;
    const QString none = tolvane::tr(QStringLiteral("text_analysis.import.no_file"), QStringLiteral("未选择文件"));
    auto* path = resourceField(tolvane::tr(QStringLiteral("text_analysis.import.file"), QStringLiteral("导入文件")),
        texts.key + QStringLiteral("_path"), none);
    path->lineEdit()->setReadOnly(true);
    row->addWidget(path, 1);
    auto* pick = resourceButton(static_cast<int>(ButtonVariant::outlined), QStringLiteral("attach_file"),
        tolvane::tr(QStringLiteral("text_analysis.import.select_file"), QStringLiteral("Select file")),
        texts.key + QStringLiteral("_pick"));
    row->addWidget(pick);
    column->addLayout(row);
    column->addWidget(resourceHint(texts.hint));

    auto* confirm = resourceButton(static_cast<int>(ButtonVariant::filled), QString(),
        tolvane::tr(QStringLiteral("text_analysis.import.import"), QStringLiteral("Import")), texts.key + QStringLiteral("_confirm"));
    QPointer<ResponsiveDialog> dialog = openResourceFormDialog(context, texts.title, content, confirm, texts.key);
    // The path is kept apart from the field that shows it, because that field holds the "no file"
    // text until a pick and can't tell whether there is one.
    auto chosen = std::make_shared<QString>();
    QObject::connect(pick, &QPushButton::clicked, dialog, [&scope, dialog, path, chosen] {
        auto picker = scope.read(pluginFilePickerProvider);
        launchGuarded(dialog.data(), picker->pickFile({QStringLiteral("txt")}, dialog.data()),
            [path, chosen](std::optional<PickedFile> file) {
                // A picker closed without a choice leaves an earlier pick in place, so confirm can
                // still import it.
                if (!file)
                    return;
                *chosen = file->path;
                path->lineEdit()->setText(file->path);
            });
    });
    QObject::connect(confirm, &QPushButton::clicked, dialog, [dialog, name, chosen, onImport] {
        if (chosen->isEmpty()) {
            ScaffoldMessengerX::showWarning(dialog, tolvane::tr(QStringLiteral("plugin_manager.dictionary.import_file_required"),
                QStringLiteral("请选择要导入的文件")));
            return;
        }
        // Read before finishWith, since the dialog deletes itself on closing and takes the name
        // field with it. Without a name label the name is empty; a typed one is passed on
        // untrimmed.
        const QString typedName = name ? name->lineEdit()->text() : QString();
        if (dialog)
            dialog->finishWith(true);
        onImport(*chosen, typedName);
    });
}

} // namespace tolvane
