// The dialogs of the custom dictionary view: create, import, import format, add, batch add and
// edit entries, delete and export a dictionary, and the entry deletion.

#include "features/analysis_assets/presentation/dictionary_tab/custom_dictionary_view.h"

#include "features/analysis_assets/presentation/dictionary_tab/import_file_dialog.h"
#include "features/analysis_assets/presentation/dictionary_tab/resource_view_parts.h"
#include "features/analysis_assets/state/dictionary_query_providers.h"
#include "features/analysis_assets/state/import_template_loader.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/save_path_dialog.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/cards/tinted_box.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Returns the form's content widget and hands its layout back through the reference, so a caller
// can pass a null pointer and then add fields to it. The widget has no parent until a dialog takes
// it as content.
QWidget* formColumn(QVBoxLayout*& column)
{
    auto* content = new QWidget;
    column = columnLayout(content, {0, 0, 0, 0}, 12);
    return content;
}

// Shows a warning over the dialog without closing it; the callers return right after, so what was
// typed stays for another try.
void warn(QWidget* dialog, const char* key, const char* fallback)
{
    ScaffoldMessengerX::showWarning(dialog, t(key, fallback));
}

// The shortest decimal text, always with a fraction ("1.0", "2.5").
QString entryWeightText(double weight)
{
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3". Large values turn to
    // exponents, and 1e15 becomes "1e+15".
    const QString shortest = QString::number(weight, 'g', 15);
    // A text with an exponent is left as it is, since "1e+15.0" would not parse as a number again;
    // 100 becomes "100.0".
    return shortest.contains(QLatin1Char('.')) || shortest.contains(QLatin1Char('e')) ? shortest
                                                                                      : shortest + QStringLiteral(".0");
}

// Turns a field left blank into "no value" for the optional arguments of the operations. Nothing
// is trimmed, so a single space counts as a value.
std::optional<QString> nonEmpty(const QString& value)
{
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

} // namespace

// Asks for a name and an optional description, then creates the dictionary in the view's language.
// A missing name keeps the dialog open.
void CustomDictionaryView::showCreateDictionaryDialog()
{
    QVBoxLayout* column = nullptr;
    QWidget* content = formColumn(column);
    auto* name = resourceField(t("text_analysis.dictionary.name", "词典名称"), QStringLiteral("analysis_dictionary_name"));
    column->addWidget(name);
    const QString describe = t("text_analysis.dictionary.description", "描述（可选）");
    column->addWidget(resourceHint(describe));
    auto* description = resourceTextArea(QString(), 2, QStringLiteral("analysis_dictionary_description"));
    // The hint above is a separate label, so the area needs the same text as its accessible name
    // for screen readers.
    description->setAccessibleName(describe);
    column->addWidget(description);
    auto* create = appButton(ButtonVariant::filled, t("text_analysis.dictionary.create_confirm", "创建"),
        QStringLiteral("analysis_dictionary_create_confirm"));
    QPointer<ResponsiveDialog> dialog = openResourceFormDialog(this, t("text_analysis.dictionary.create", "创建词典"),
        content, create, QStringLiteral("analysis_dictionary_create_dialog"));
    // The dialog is the context, so the handler is dropped with it and cannot run on fields that
    // are gone.
    connect(create, &QPushButton::clicked, dialog, [this, dialog, name, description] {
        if (name->lineEdit()->text().isEmpty()) {
            warn(dialog, "plugin_manager.dictionary.name_required", "请输入词典名称");
            return;
        }
        // The fields are read into copies before finishWith, as they belong to the dialog and
        // should not be needed once it has finished.
        const QString typed = name->lineEdit()->text();
        const auto about = nonEmpty(description->toPlainText());
        dialog->finishWith(true);
        // Started after the dialog is finished, so the dialog does not wait for the result.
        launchGuarded(scope_.read(dictionaryOperationProvider).createDictionary(typed, language(), about));
    });
}

void CustomDictionaryView::showImportDictionaryDialog()
{
    openImportFileDialog(this, scope_,
        {t("text_analysis.dictionary.import", "导入词典"),
            t("text_analysis.dictionary.import_hint",
                "格式要求：纯文本文件，每行一个单词。\n空行和 # 开头的注释行会被忽略。"),
            t("text_analysis.dictionary.import_name", "新词典名称（留空则导入到现有词典）"),
            QStringLiteral("analysis_dictionary_import_dialog")},
        [this](QString path, QString name) {
            // The path and name arrive by value and are used up here. An empty name becomes
            // nullopt, the case that the field's label describes as importing into an existing
            // dictionary.
            launchGuarded(scope_.read(dictionaryOperationProvider)
                              .importDictionary(std::move(path), language(), DictionaryType::user, nonEmpty(name)));
        });
}

// Shows the format rules and the template's text, which may still be loading when the dialog
// opens. One function draws the provider's state, first at once and then on each change while the
// dialog exists.
void CustomDictionaryView::showImportTemplateDialog()
{
    QVBoxLayout* column = nullptr;
    QWidget* content = formColumn(column);
    column->addWidget(resourceTitle(t("text_analysis.template.format", "词典导入格式：纯文本（TXT）")));
    column->addWidget(resourceBody(t("text_analysis.template.rules",
        "• 每行一个单词\n• 空行会被自动忽略\n• 以 # 开头的行为注释\n• 自动去除重复词条")));
    column->addWidget(resourceTitle(t("text_analysis.template.content", "模板文件内容：")));
    // Inside this function t is the theme and hides the translation function of the same name.
    auto* frame = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surfaceContainerHighest, {t.colorScheme.outlineVariant, 1}, 8};
    });
    auto* frameLayout = columnLayout(frame, {12, 10, 12, 10});
    auto* templateText = resourceBody(QString());
    templateText->setObjectName(QStringLiteral("analysis_dictionary_template_text"));
    // Lets the user select and copy the template with the mouse, which a QLabel does not allow by
    // default.
    templateText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    templateText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    frameLayout->addWidget(templateText);
    column->addWidget(frame);
    // An error is tested first, so it wins over a value held along with it. A value that is empty
    // counts as a failed load, and with neither an error nor a value the label shows "…".
    auto show = [templateText](const AsyncValue<QString>& value) {
        if (value.hasError())
            templateText->setText(t("text_analysis.load_failed", "Load failed"));
        else if (value.hasValue())
            templateText->setText(value.value().isEmpty() ? t("text_analysis.template.failed", "（模板加载失败）")
                                                          : value.value());
        else
            templateText->setText(QStringLiteral("…"));
    };
    auto& source = scope_.read(importTemplateProvider(ImportFormat::txt));
    // The signal reports later changes only, so a template that is already loaded has to be drawn
    // here.
    show(source.state());
    auto* close = appButton(ButtonVariant::filled, t("text_analysis.close", "关闭"),
        QStringLiteral("analysis_dictionary_template_close"));
    ResponsiveDialogSettings settings;
    settings.title = themedLabel(t("text_analysis.template.title", "导入格式说明"),
        styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 600));
    settings.content = content;
    settings.actions = {close};
    settings.scrollable = true;
    QPointer<ResponsiveDialog> dialog = new ResponsiveDialog(window(), settings);
    dialog->setObjectName(QStringLiteral("analysis_dictionary_template_dialog"));
    // Qt then deletes the dialog when it closes, and with it the connections that have it as
    // context.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Tied to the dialog rather than to the view, because show writes to a label inside the
    // dialog.
    connect(&source, &NotifierBase::changed, dialog, [show, &source] { show(source.state()); });
    connect(close, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(true); });
    dialog->open();
}

// Adds one entry to the given dictionary. The word is required; an empty part of speech is sent as
// no value, and the weight falls back to 1.0 when it cannot be read.
void CustomDictionaryView::showAddEntryDialog(const QString& dictionaryId)
{
    QVBoxLayout* column = nullptr;
    QWidget* content = formColumn(column);
    auto* word = resourceField(t("text_analysis.entries.word_required", "词条 *"), QStringLiteral("analysis_entry_word"));
    column->addWidget(word);
    auto* row = new QHBoxLayout;
    auto* pos = resourceField(t("text_analysis.entries.pos", "词性"), QStringLiteral("analysis_entry_pos"));
    pos->lineEdit()->setPlaceholderText(QStringLiteral("n, v, adj..."));
    auto* weight = resourceField(t("text_analysis.entries.weight", "权重"), QStringLiteral("analysis_entry_weight"),
        QStringLiteral("1.0"));
    // A hint for on-screen keyboards, not a check: other text can still be typed, and
    // parseEntryWeight deals with it.
    weight->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    row->addWidget(pos);
    row->addWidget(weight);
    column->addLayout(row);
    auto* add = appButton(ButtonVariant::filled, t("text_analysis.add", "添加"), QStringLiteral("analysis_entry_add_confirm"));
    QPointer<ResponsiveDialog> dialog = openResourceFormDialog(this, t("text_analysis.entries.add", "添加词条"),
        content, add, QStringLiteral("analysis_entry_add_dialog"));
    word->lineEdit()->setFocus();
    // The id is copied at opening, so the entry goes to the dictionary the dialog was opened for,
    // even if the view's selection changes meanwhile.
    connect(add, &QPushButton::clicked, dialog, [this, dialog, dictionaryId, word, pos, weight] {
        if (word->lineEdit()->text().isEmpty()) {
            warn(dialog, "plugin_manager.dictionary.entry_required", "请输入词条");
            return;
        }
        const QString typed = word->lineEdit()->text();
        const auto partOfSpeech = nonEmpty(pos->lineEdit()->text());
        // "2.5" gives 2.5, while "" or "abc" gives 1.0, the value the field starts with, so
        // clearing it means the default.
        const double value = parseEntryWeight(weight->lineEdit()->text());
        dialog->finishWith(true);
        launchGuarded(scope_.read(dictionaryOperationProvider)
                          .addDictionaryEntry(dictionaryId, language(), partOfSpeech, typed, value));
    });
}

// Sends the typed text whole, without splitting it here. Just a fully empty area is refused; lines
// that are blank or begin with # are passed on with the rest.
void CustomDictionaryView::showBatchAddDialog(const QString& dictionaryId)
{
    QVBoxLayout* column = nullptr;
    QWidget* content = formColumn(column);
    column->addWidget(resourceHint(t("text_analysis.entries.batch_note", "每行一个词条，空行和 # 开头的注释会被忽略")));
    auto* area = resourceTextArea(t("text_analysis.entries.batch_hint", "# 机器学习相关术语\n机器学习\n深度学习\n人工智能"), 10,
        QStringLiteral("analysis_entry_batch_input"));
    column->addWidget(area);
    auto* add = appButton(ButtonVariant::filled, t("text_analysis.add", "添加"), QStringLiteral("analysis_entry_batch_confirm"));
    QPointer<ResponsiveDialog> dialog = openResourceFormDialog(this, t("text_analysis.entries.batch_title", "批量添加词条"),
        content, add, QStringLiteral("analysis_entry_batch_dialog"));
    connect(add, &QPushButton::clicked, dialog, [this, dialog, dictionaryId, area] {
        const QString typed = area->toPlainText();
        if (typed.isEmpty()) {
            warn(dialog, "plugin_manager.dictionary.content_required", "请输入词条内容");
            return;
        }
        dialog->finishWith(true);
        // The text comes first here, unlike in addDictionaryEntry, which starts with the id. Both
        // are QString, so the compiler would not catch a swap.
        launchGuarded(scope_.read(dictionaryOperationProvider).batchAddDictionaryEntries(typed, dictionaryId, language()));
    });
}

// Edits the part of speech and weight of one entry. The word is what names the entry in the
// update, so it is shown but cannot be changed.
void CustomDictionaryView::showEditEntryDialog(const QString& dictionaryId, const DictionaryEntry& entry)
{
    QVBoxLayout* column = nullptr;
    QWidget* content = formColumn(column);
    auto* word = resourceField(t("text_analysis.entries.word", "词条"), QStringLiteral("analysis_entry_word"), entry.word);
    word->setEnabled(false);
    column->addWidget(word);
    // A missing part of speech is shown as an empty field, and nonEmpty turns that back into no
    // value on saving.
    auto* pos = resourceField(t("text_analysis.entries.pos", "词性"), QStringLiteral("analysis_entry_pos"),
        entry.pos.value_or(QString()));
    column->addWidget(pos);
    auto* weight = resourceField(t("text_analysis.entries.weight", "权重"), QStringLiteral("analysis_entry_weight"),
        entryWeightText(entry.weight));
    weight->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(weight);
    auto* save = appButton(ButtonVariant::filled, t("text_analysis.save", "保存"), QStringLiteral("analysis_entry_save"));
    QPointer<ResponsiveDialog> dialog = openResourceFormDialog(this, t("text_analysis.entries.edit_title", "编辑词条"),
        content, save, QStringLiteral("analysis_entry_edit_dialog"));
    // Copied because entry is a reference that may be gone by the time save is pressed; the update
    // takes this word, not the field's text.
    const QString entryWord = entry.word;
    connect(save, &QPushButton::clicked, dialog, [this, dialog, dictionaryId, entryWord, pos, weight] {
        const auto partOfSpeech = nonEmpty(pos->lineEdit()->text());
        const double value = parseEntryWeight(weight->lineEdit()->text());
        dialog->finishWith(true);
        launchGuarded(
            scope_.read(dictionaryOperationProvider).updateDictionaryEntry(dictionaryId, partOfSpeech, entryWord, value));
    });
}

// Starts the removal at once, without asking here. As in an update, the entry is named by its word
// within the dictionary.
void CustomDictionaryView::deleteEntry(const QString& dictionaryId, const DictionaryEntry& entry)
{
    launchGuarded(scope_.read(dictionaryOperationProvider).removeDictionaryEntry(dictionaryId, language(), entry.word));
}

void CustomDictionaryView::showDeleteDictionaryDialog(const DictionaryInfo& dictionary)
{
    auto* dialog = AppDialog::openConfirmDanger(this, t("text_analysis.dictionary.delete_title", "删除词典"),
        t("text_analysis.dictionary.delete_message", "确定要删除词典 \"{name}\" 吗？此操作不可恢复。",
            {{QStringLiteral("name"), dictionary.name}}));
    // The id alone is copied, since the caller's dictionary may be replaced by a reload before the
    // answer comes.
    const QString id = dictionary.id;
    connect(dialog, &ResponsiveDialog::answered, this, [this, id](std::optional<bool> answer) {
        // The answer is optional: an empty one and false both compare unequal to true, so nothing
        // but an explicit yes deletes.
        if (answer == true)
            launchGuarded(scope_.read(dictionaryOperationProvider).deleteDictionary(id, language()));
    });
}

// Exports in two steps: this dialog explains the format and the count, and after it is confirmed a
// second dialog asks where to save. The operation starts once a path has come back.
void CustomDictionaryView::showExportDialog(const DictionaryInfo& dictionary)
{
    QVBoxLayout* column = nullptr;
    QWidget* content = formColumn(column);
    column->addWidget(resourceBody(t("text_analysis.dictionary.export_message", "将词典 \"{name}\" 导出为纯文本格式（每行一个词）。",
        {{QStringLiteral("name"), dictionary.name}})));
    column->addWidget(resourceHint(t("text_analysis.dictionary.export_count", "词条数：{count}",
        {{QStringLiteral("count"), dictionary.entryCount}})));
    auto* exportButton = appButton(ButtonVariant::filled, t("text_analysis.dictionary.export", "Export"),
        QStringLiteral("analysis_dictionary_export_confirm"));
    QPointer<ResponsiveDialog> dialog = openResourceFormDialog(this, t("text_analysis.dictionary.export_title", "导出词典"),
        content, exportButton, QStringLiteral("analysis_dictionary_export_dialog"));
    const QString id = dictionary.id;
    // The name is copied for the suggested file name: a dictionary called "terms" is offered as
    // "terms.txt".
    const QString name = dictionary.name;
    connect(exportButton, &QPushButton::clicked, dialog, [this, dialog, id, name] {
        dialog->finishWith(true);
        // The path arrives later, so the view is passed as the owner of the wait, and the QPointer
        // becomes null if the view is destroyed meanwhile.
        launchGuarded(this,
            pickSavePath(QPointer<QWidget>(this), t("text_analysis.dictionary.export_pick", "导出词典 - 选择保存位置"),
                name + QStringLiteral(".txt"), {QStringLiteral("txt")}),
            [this, id](std::optional<QString> path) {
                // No path means that none was chosen, and a path of spaces is treated the same
                // way; both end the export quietly.
                if (!path || path->trimmed().isEmpty())
                    return;
                launchGuarded(scope_.read(dictionaryOperationProvider).exportDictionary(id, language(), *path));
            });
    });
}

} // namespace tolvane
