/*
 * Carries a local model file from the picker to the import operation in two stages. A coroutine
 * waits for the picker and opens the dialog only if a path came back and the calling widget still
 * exists; the dialog then collects the activation choice and starts the import on confirmation.
 * The model kind in the target selects the file extensions, the texts and whether a language line
 * is shown. The provider container is held by reference throughout, so it must outlive the picker
 * and the dialog.
 */
#include "features/analysis_console/presentation/model/model_import_flow.h"
#include "core/i18n/tr.h"

#include "features/analysis_console/state/model/analysis_model_operation_notifier.h"
#include "features/plugin_settings/frame/plugin_file_picker.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/state/provider_container.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/themed_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {

const TaggedLogger& importLog()
{
    static const TaggedLogger logger(QStringLiteral("Analysis"));
    return logger;
}

QLabel* importFlowLabel(const QString& text, TextLookFn look, const QString& key = {})
{
    auto* label = themedLabel(text, std::move(look), key);
    label->setWordWrap(true);
    return label;
}

ColorFn neutral()
{
    return [](const ThemeData& theme) { return statusVisualOf(theme).neutral; };
}

// Both labels wrap, and the value takes the remaining width, so a long file name breaks into lines
// within its own column.
QWidget* labelledValue(const QString& label, const QString& value, bool boldValue)
{
    auto* row = new QWidget;
    auto* layout = rowLayout(row, {0, 0, 0, 0}, 0);
    layout->addWidget(importFlowLabel(label, sizeLook(14, 400, onSurface())));
    layout->addWidget(importFlowLabel(value, sizeLook(14, boldValue ? 700 : 400, onSurface()), QStringLiteral("analysis_import_value")), 1);
    return row;
}

} // namespace

// Extensions come without a leading dot. Every kind other than the language detector gets the
// package formats, so a new kind falls into that group unless it has its own branch here.
QStringList modelImportExtensions(pa::ModelType type)
{
    if (type == pa::MODEL_TYPE_LANGUAGE_DETECTOR)
        return {QStringLiteral("bin"), QStringLiteral("ftz"), QStringLiteral("gz")};
    return {QStringLiteral("whl"), QStringLiteral("tar.gz"), QStringLiteral("zip")};
}

void startModelImport(ProviderContainer& scope, QWidget* context, ModelImportTarget target)
{
    auto picker = scope.read(pluginFilePickerProvider);
    // The picker can stay open for a long time, during which the widget may be deleted; the
    // QPointer turns null in that case.
    QPointer<QWidget> guard(context);
    // The lambda captures nothing and takes all it needs as parameters. A coroutine copies its
    // parameters into its own frame, whereas captures would live in this temporary lambda and be
    // gone once the coroutine resumes after the picker.
    launchGuarded([](ProviderContainer& scope, std::shared_ptr<PluginFilePicker> picker, QPointer<QWidget> guard,
                      ModelImportTarget target) -> QCoro::Task<void> {
        std::optional<PickedFile> picked;
        try {
            picked = co_await picker->pickFile(modelImportExtensions(target.type), guard.data());
        } catch (const std::exception& failure) {
            // A picker that throws ends the flow with a log entry only; no dialog or notice is
            // shown from here.
            importLog().w(QStringLiteral("model import picker failed: %1").arg(QString::fromUtf8(failure.what())));
            co_return;
        }
        if (!picked || picked->path.isEmpty() || !guard)
            co_return;
        showModelImportDialog(scope, guard.data(), target, picked->path);
    }(scope, std::move(picker), guard, std::move(target)));
}

void showModelImportDialog(ProviderContainer& scope, QWidget* context, const ModelImportTarget& target, const QString& path)
{
    const bool detector = target.type == pa::MODEL_TYPE_LANGUAGE_DETECTOR;
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 0);
    // Shows only the part after the last slash, so "/models/en.whl" reads "en.whl". The full path
    // is kept for the import.
    column->addWidget(
        labelledValue(t("analysis.model.import_file", "即将导入文件: "), path.section(QLatin1Char('/'), -1), false));
    column->addSpacing(8);
    column->addWidget(labelledValue(t("analysis.model.import_target", "关联模型: "), target.name, true));
    if (!detector)
        column->addWidget(importFlowLabel(tolvane::tr(QStringLiteral("analysis.model.import_language"), QStringLiteral("语言: {language}"),
                                    {{QStringLiteral("language"), target.language}}),
            sizeLook(12, 400, neutral())));
    column->addSpacing(16);
    column->addWidget(importFlowLabel(detector
            ? t("analysis.model.import_fasttext_hint", "提示: 请确保导入的是 FastText 语言检测模型 (.bin 或 .ftz 格式)。")
            : t("analysis.model.import_spacy_hint", "提示: 请确保导入的是适用于当前平台的 SpaCy 模型安装包 (.whl 或 .tar.gz)。"),
        sizeLook(12, 400, neutral())));
    column->addSpacing(16);
    auto* activate = new QCheckBox(tolvane::tr(QStringLiteral("analysis.model.activate_after_import"), QStringLiteral("导入后立即激活")));
    activate->setObjectName(QStringLiteral("analysis_import_activate"));
    column->addWidget(activate);

    auto* cancel = appButton(ButtonVariant::text, t("common.cancel", "取消"), QStringLiteral("analysis_import_cancel"));
    auto* confirm = appButton(ButtonVariant::filled, QStringLiteral("Import"), QStringLiteral("analysis_import_confirm"));
    ResponsiveDialogSettings settings;
    settings.title = importFlowLabel(detector ? t("analysis.model.import_fasttext_title", "导入 FastText 模型")
                                    : t("analysis.model.import_title", "导入模型"),
        styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 600));
    settings.content = content;
    settings.actions = {cancel, confirm};
    QPointer<ResponsiveDialog> dialog = new ResponsiveDialog(context ? context->window() : nullptr, settings);
    dialog->setObjectName(QStringLiteral("analysis_import_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Cancelling only finishes the dialog; the checkbox is not read and no operation starts.
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] {
        if (dialog)
            dialog->finishWith(false);
    });
    // Target and path are references to the caller's objects, which may be gone when the button is
    // pressed, so the handler takes copies. Only the container stays a reference.
    QObject::connect(confirm, &QPushButton::clicked, dialog, [&scope, dialog, activate, target, path] {
        // The checkbox is read before the dialog finishes, because the dialog deletes itself on
        // close and its content goes with it.
        const bool setActive = activate->isChecked();
        if (dialog)
            dialog->finishWith(true);
        // The import runs on after the dialog has closed and does not use it. For a language
        // detector the language passed here is empty.
        launchGuarded(scope.read(analysisModelOperationProvider).importModel(path, target.language, target.modelId, target.type,
            setActive));
    });
    dialog->open();
}

} // namespace tolvane
