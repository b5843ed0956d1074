#include "features/analysis_assets/presentation/dictionary_tab/synonyms_view.h"

#include "features/analysis_assets/presentation/dictionary_tab/import_file_dialog.h"
#include "features/analysis_assets/presentation/dictionary_tab/resource_view_parts.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"
#include "features/analysis_assets/state/dictionary_query_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/cards/tinted_box.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

QWidget* pill(const QString& text, bool strong)
{
    auto* box = new TintedBox(strong ? ColorFn([](const ThemeData& t) { return t.colorScheme.primaryContainer; })
                                     : ColorFn([](const ThemeData& t) { return t.colorScheme.surfaceContainerHigh; }),
        12);
    auto* row = rowLayout(box, {10, 3, 10, 3});
    auto* label = themedLabel(text, styleLook(strong ? &TextTheme::titleSmall : &TextTheme::labelLarge, onSurface()));
    label->setTextFormat(Qt::PlainText);
    row->addWidget(label);
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return box;
}

} // namespace

QStringList splitSynonymInput(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[,，\\s]+"));
    return text.split(separators, Qt::SkipEmptyParts);
}

SynonymsView::SynonymsView(ProviderContainer& scope, QString language, QWidget* parent)
    : LanguageView(std::move(language), parent), scope_(scope)
{
    setObjectName(QStringLiteral("analysis_synonyms_view"));
    auto* column = columnLayout(this, {0, 12, 0, 0});
    body_ = addScrollingColumn(column, 10);
    languageChanged();
}

void SynonymsView::languageChanged()
{
    watch_ = scope_.listen(synonymGroupsProvider(language()), this, [this] { rebuild(); });
    rebuild();
}

void SynonymsView::rebuild()
{
    clearLayout(body_);
    const auto& groups = scope_.read(synonymGroupsProvider(language())).state();
    if (!showResourceLoadState(body_, groups.hasError(), groups.hasValue()))
        return;
    auto addButton = [this](const QString& label, const QString& key) {
        auto* add = resourceButton(static_cast<int>(ButtonVariant::filled), QStringLiteral("add"), label, key);
        connect(add, &QPushButton::clicked, this, [this] { openGroupDialog(std::nullopt); });
        return add;
    };
    auto importButton = [this](int variant, const QString& label) {
        auto* import = resourceButton(variant, QStringLiteral("upload"), label, QStringLiteral("analysis_synonym_import"));
        connect(import, &QPushButton::clicked, this, [this] { openImportDialog(); });
        return import;
    };
    if (groups.value().isEmpty()) {
        body_->addStretch(1);
        auto* icon = glyphLabel(QStringLiteral("swap_horiz"), 56, onSurfaceVariant());
        icon->setAlignment(Qt::AlignCenter);
        body_->addWidget(icon);
        auto* text = resourceBody(tolvane::tr(QStringLiteral("text_analysis.synonyms.empty"), QStringLiteral("暂无同义词组")));
        text->setAlignment(Qt::AlignCenter);
        body_->addWidget(text);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(addButton(tolvane::tr(QStringLiteral("text_analysis.synonyms.add_group"), QStringLiteral("添加同义词组")),
            QStringLiteral("analysis_synonym_add")));
        row->addWidget(importButton(static_cast<int>(ButtonVariant::outlined),
            tolvane::tr(QStringLiteral("text_analysis.synonyms.import_title"), QStringLiteral("导入同义词"))));
        row->addStretch(1);
        body_->addLayout(row);
        body_->addStretch(2);
        return;
    }
    auto* header = new QHBoxLayout;
    header->addWidget(resourceBody(tolvane::tr(QStringLiteral("text_analysis.synonyms.count"), QStringLiteral("共 {count} 组同义词"),
                          {{QStringLiteral("count"), groups.value().size()}})),
        1);
    header->addWidget(addButton(tolvane::tr(QStringLiteral("text_analysis.add"), QStringLiteral("添加")),
        QStringLiteral("analysis_synonym_add")));
    header->addWidget(importButton(static_cast<int>(ButtonVariant::tonal),
        tolvane::tr(QStringLiteral("text_analysis.import.import"), QStringLiteral("Import"))));
    body_->addLayout(header);
    for (const SynonymGroup& group : groups.value()) {
        auto* layout = columnLayout(8);
        auto* top = new QHBoxLayout;
        top->addWidget(pill(group.mainWord, true));
        top->addStretch(1);
        auto* edit = appIconButton(IconButtonVariant::standard, QStringLiteral("edit"),
            tolvane::tr(QStringLiteral("text_analysis.edit"), QStringLiteral("编辑")), QStringLiteral("analysis_synonym_edit"));
        connect(edit, &QToolButton::clicked, this, [this, group] { openGroupDialog(group); });
        top->addWidget(edit);
        auto* remove = dangerIconButton(QStringLiteral("delete"), tolvane::tr(QStringLiteral("text_analysis.delete"), QStringLiteral("删除")), QStringLiteral("analysis_synonym_delete"));
        connect(remove, &QToolButton::clicked, this, [this, group] { confirmDelete(group); });
        top->addWidget(remove);
        layout->addLayout(top);
        auto* chips = new QWidget;
        auto* flow = new FlowLayout(6, 6, chips);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const QString& synonym : group.synonyms)
            flow->addWidget(pill(synonym, false));
        layout->addWidget(chips);
        body_->addWidget(resourceCard(layout, QStringLiteral("analysis_synonym_card")));
    }
    body_->addStretch(1);
}

void SynonymsView::openGroupDialog(std::optional<SynonymGroup> group)
{
    const bool editing = group.has_value();
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 12);
    auto* mainWord = resourceField(tolvane::tr(QStringLiteral("text_analysis.synonyms.main_word"), QStringLiteral("主词")),
        QStringLiteral("analysis_synonym_main_word"), editing ? group->mainWord : QString());
    column->addWidget(mainWord);
    column->addWidget(resourceHint(editing
            ? tolvane::tr(QStringLiteral("text_analysis.synonyms.synonyms"), QStringLiteral("同义词"))
            : tolvane::tr(QStringLiteral("text_analysis.synonyms.synonyms_hint"), QStringLiteral("同义词（逗号或空格分隔）"))));
    auto* synonyms = resourceTextArea(QString(), 3, QStringLiteral("analysis_synonym_synonyms"),
        editing ? group->synonyms.join(QStringLiteral(", ")) : QString());
    column->addWidget(synonyms);
    auto* confirm = appButton(ButtonVariant::filled,
        editing ? tolvane::tr(QStringLiteral("text_analysis.save"), QStringLiteral("保存"))
                : tolvane::tr(QStringLiteral("text_analysis.add"), QStringLiteral("添加")),
        QStringLiteral("analysis_synonym_confirm"));
    QPointer<ResponsiveDialog> dialog = openResourceFormDialog(this,
        editing ? tolvane::tr(QStringLiteral("text_analysis.synonyms.edit_title"), QStringLiteral("编辑同义词组"))
                : tolvane::tr(QStringLiteral("text_analysis.synonyms.add_title"), QStringLiteral("添加同义词组")),
        content, confirm, QStringLiteral("analysis_synonym_dialog"));
    connect(confirm, &QPushButton::clicked, dialog, [this, dialog, mainWord, synonyms, group] {
        const QString word = mainWord->lineEdit()->text().trimmed();
        const QStringList list = splitSynonymInput(synonyms->toPlainText());
        // The edit dialog checks like the add dialog: an emptied group is not sent.
        if (word.isEmpty() || list.isEmpty()) {
            ScaffoldMessengerX::showWarning(dialog, tolvane::tr(QStringLiteral("plugin_manager.dictionary.synonym_required"),
                QStringLiteral("请输入主词和同义词")));
            return;
        }
        dialog->finishWith(true);
        auto& operation = scope_.read(dictionaryOperationProvider);
        if (group)
            launchGuarded(operation.updateSynonymGroup(group->id, language(), word, list));
        else
            launchGuarded(operation.addSynonymGroup(language(), word, list));
    });
}

void SynonymsView::openImportDialog()
{
    openImportFileDialog(this, scope_,
        {tolvane::tr(QStringLiteral("text_analysis.synonyms.import_title"), QStringLiteral("导入同义词")),
            tolvane::tr(QStringLiteral("text_analysis.synonyms.import_hint"),
                QStringLiteral("格式：txt，每行一组，逗号/空格分隔，首词为主词。")),
            std::nullopt, QStringLiteral("analysis_synonym_import_dialog")},
        [this](QString path, QString) {
            launchGuarded(
                scope_.read(dictionaryOperationProvider).importDictionary(std::move(path), language(), DictionaryType::synonym));
        });
}

void SynonymsView::confirmDelete(const SynonymGroup& group)
{
    auto* dialog = AppDialog::openConfirmDanger(this,
        tolvane::tr(QStringLiteral("text_analysis.synonyms.delete_title"), QStringLiteral("删除同义词组")),
        tolvane::tr(QStringLiteral("text_analysis.synonyms.delete_message"), QStringLiteral("确定要删除 \"{word}\" 吗？"),
            {{QStringLiteral("word"), group.mainWord}}));
    const QString id = group.id;
    connect(dialog, &ResponsiveDialog::answered, this, [this, id](std::optional<bool> answer) {
        if (answer == true)
            launchGuarded(scope_.read(dictionaryOperationProvider).deleteSynonymGroup(id, language()));
    });
}

} // namespace tolvane
