#include "features/analysis_assets/presentation/dictionary_tab/custom_dictionary_view.h"

#include "features/analysis_assets/presentation/dictionary_tab/resource_view_parts.h"
#include "features/analysis_assets/state/dictionary_query_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/feedback/empty_state.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/tappable_card.h"
#include "core/widgets/navigation/page_back_button.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/cards/tinted_box.h"

#include <QLabel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace {

QWidget* scrolling(QWidget* content)
{
    auto* scroll = framelessScrollArea();
    scroll->setWidget(content);
    return scroll;
}

QPushButton* button(ButtonVariant variant, const char* glyph, const QString& label, const char* key)
{
    return resourceButton(static_cast<int>(variant), QString::fromLatin1(glyph), label, QString::fromLatin1(key));
}

} // namespace

double parseEntryWeight(const QString& text)
{
    bool ok = false;
    const double weight = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(weight) ? weight : 1.0;
}

CustomDictionaryView::CustomDictionaryView(ProviderContainer& scope, QString language, QWidget* parent)
    : LanguageView(std::move(language), parent), scope_(scope)
{
    setObjectName(QStringLiteral("analysis_custom_dictionary_view"));
    body_ = columnLayout(this, {0, 12, 0, 0}, 12);
    languageChanged();
}

void CustomDictionaryView::languageChanged()
{
    listWatch_ = scope_.listen(dictionariesProvider(language()), this, [this] { rebuild(); });
    rebuild();
}

void CustomDictionaryView::watchEntries()
{
    entriesWatch_.cancel();
    if (!selectedId_)
        return;
    const DictionaryEntriesQuery query{
        *selectedId_, query_, kDictionaryEntriesPageSize, pageIndex_ * kDictionaryEntriesPageSize};
    entriesWatch_ = scope_.listen(dictionaryEntriesProvider(query), this, [this] { rebuild(); });
}

void CustomDictionaryView::openDictionary(const QString& id)
{
    selectedId_ = id;
    pageIndex_ = 0;
    query_.clear();
    searchText_.clear();
    watchEntries();
    rebuild();
}

void CustomDictionaryView::rebuild()
{
    clearLayout(body_);
    const auto& dictionaries = scope_.read(dictionariesProvider(language())).state();
    if (!showResourceLoadState(body_, dictionaries.hasError(), dictionaries.hasValue()))
        return;
    const QList<DictionaryInfo>& list = dictionaries.value();
    if (selectedId_) {
        for (const DictionaryInfo& dictionary : list) {
            if (dictionary.id == *selectedId_) {
                showEditor(dictionary);
                return;
            }
        }
        // The open dictionary is gone: back to the list rather than into another dictionary.
        selectedId_.reset();
        entriesWatch_.cancel();
    }
    showList(list);
}

void CustomDictionaryView::showList(const QList<DictionaryInfo>& dictionaries)
{
    if (dictionaries.isEmpty()) {
        auto* actions = new QWidget;
        auto* row = rowLayout(actions, {0, 0, 0, 0});
        auto* create = button(ButtonVariant::filled, "add", t("text_analysis.dictionary.create", "创建词典"),
            "analysis_dictionary_create");
        connect(create, &QPushButton::clicked, this, [this] { showCreateDictionaryDialog(); });
        auto* import = button(ButtonVariant::outlined, "upload", t("text_analysis.dictionary.import", "导入词典"),
            "analysis_dictionary_import");
        connect(import, &QPushButton::clicked, this, [this] { showImportDictionaryDialog(); });
        row->addWidget(create);
        row->addWidget(import);
        body_->addWidget(new EmptyState(AppIcon::localLibrary, t("text_analysis.dictionary.empty", "暂无自定义词典"),
                             t("text_analysis.dictionary.empty_hint", "创建词典后可添加自定义词条"), actions),
            1);
        return;
    }
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 10);
    auto* actions = new QHBoxLayout;
    auto* create = button(ButtonVariant::filled, "add", t("text_analysis.dictionary.new", "新建词典"),
        "analysis_dictionary_new");
    connect(create, &QPushButton::clicked, this, [this] { showCreateDictionaryDialog(); });
    auto* import = button(ButtonVariant::tonal, "upload", t("text_analysis.import.import", "Import"),
        "analysis_dictionary_import");
    connect(import, &QPushButton::clicked, this, [this] { showImportDictionaryDialog(); });
    auto* format = button(ButtonVariant::outlined, "description", t("text_analysis.dictionary.template", "模板"),
        "analysis_dictionary_template");
    connect(format, &QPushButton::clicked, this, [this] { showImportTemplateDialog(); });
    actions->addWidget(create);
    actions->addWidget(import);
    actions->addWidget(format);
    actions->addStretch(1);
    column->addWidget(resourceCard(actions));
    for (const DictionaryInfo& dictionary : dictionaries)
        column->addWidget(dictionaryCard(dictionary));
    column->addStretch(1);
    body_->addWidget(scrolling(content), 1);
}

QWidget* CustomDictionaryView::dictionaryCard(const DictionaryInfo& dictionary)
{
    const QString id = dictionary.id;
    auto* card = new TappableCard([this, id] { openDictionary(id); });
    card->setObjectName(QStringLiteral("analysis_dictionary_card"));
    // The row opens the dictionary it shows, and says which; its switch and menu say whose they are.
    card->setAccessibleName(dictionary.name);
    const TrArgs named{{QStringLiteral("name"), dictionary.name}};
    auto* frame = columnLayout(card, {0, 0, 0, 0});
    auto* box = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surfaceContainerLow, {t.colorScheme.outlineVariant, 1}, 12};
    });
    frame->addWidget(box);
    auto* row = rowLayout(box, {16, 12, 12, 12}, 12);
    auto* tile = new TintedBox([](const ThemeData& t) { return t.colorScheme.primaryContainer; }, 8);
    auto* tileLayout = rowLayout(tile, {8, 8, 8, 8});
    tileLayout->addWidget(glyphLabel(QStringLiteral("book"), 20,
        [](const ThemeData& t) { return t.colorScheme.onPrimaryContainer; }));
    row->addWidget(tile);
    auto* texts = columnLayout(2);
    auto* titleRow = new QHBoxLayout;
    auto* name = resourceTitle(dictionary.name);
    name->setTextFormat(Qt::PlainText);
    titleRow->addWidget(name);
    if (!dictionary.enabled) {
        auto* badge = new TintedBox([](const ThemeData& t) { return t.colorScheme.surfaceContainerHighest; }, 6);
        auto* badgeLayout = rowLayout(badge, {6, 1, 6, 1});
        badgeLayout->addWidget(resourceHint(t("text_analysis.dictionary.disabled", "已禁用")));
        titleRow->addWidget(badge);
    }
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    if (dictionary.description) {
        auto* description = themedElidedLabel(*dictionary.description, 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        texts->addWidget(description);
    }
    texts->addWidget(resourceHint(t("text_analysis.dictionary.summary", "{count} 个词条 · {size}",
        {{QStringLiteral("count"), dictionary.entryCount}, {QStringLiteral("size"), dictionary.formattedSize()}})));
    row->addLayout(texts, 1);

    auto* enabled = new AppSwitch;
    enabled->setObjectName(QStringLiteral("analysis_dictionary_enabled"));
    enabled->setChecked(dictionary.enabled);
    enabled->setAccessibleName(t("text_analysis.dictionary.enable_named", "启用词典 {name}", named));
    connect(enabled, &AppSwitch::toggled, this, [this, id](bool on) {
        launchGuarded(scope_.read(dictionaryOperationProvider).updateDictionaryEnabled(id, on, language()));
    });
    row->addWidget(enabled);
    auto* more = appIconButton(IconButtonVariant::standard, QStringLiteral("more_vert"),
        t("text_analysis.more", "更多"), QStringLiteral("analysis_dictionary_menu"));
    more->setAccessibleName(t("text_analysis.dictionary.more_named", "{name} 的更多操作", named));
    auto* menu = new QMenu(more);
    menu->addAction(t("text_analysis.dictionary.export", "Export"), this, [this, dictionary] { showExportDialog(dictionary); })
        ->setData(QStringLiteral("export"));
    menu->addAction(t("text_analysis.delete", "删除"), this, [this, dictionary] { showDeleteDictionaryDialog(dictionary); })
        ->setData(QStringLiteral("delete"));
    connect(more, &QToolButton::clicked, more, [more, menu] { menu->popup(more->mapToGlobal(QPoint(0, more->height()))); });
    row->addWidget(more);
    row->addWidget(glyphLabel(QStringLiteral("chevron_right"), 20, onSurfaceVariant()));
    return card;
}

void CustomDictionaryView::showEditor(const DictionaryInfo& dictionary)
{
    auto* header = new QHBoxLayout;
    header->addWidget(pageBackButton(QStringLiteral("analysis_dictionary_back"), [this] {
        selectedId_.reset();
        entriesWatch_.cancel();
        rebuild();
    }, this, t("text_analysis.back", "返回")));
    auto* titles = new QVBoxLayout;
    auto* name = resourceTitle(dictionary.name);
    name->setTextFormat(Qt::PlainText);
    titles->addWidget(name);
    titles->addWidget(resourceHint(t("text_analysis.dictionary.entry_count", "{count} 个词条",
        {{QStringLiteral("count"), dictionary.entryCount}})));
    header->addLayout(titles, 1);
    const QString id = dictionary.id;
    auto* add = button(ButtonVariant::tonal, "add", t("text_analysis.entries.add", "添加词条"), "analysis_entry_add");
    connect(add, &QPushButton::clicked, this, [this, id] { showAddEntryDialog(id); });
    auto* batch = button(ButtonVariant::outlined, "playlist_add", t("text_analysis.entries.batch", "批量添加"),
        "analysis_entry_batch_add");
    connect(batch, &QPushButton::clicked, this, [this, id] { showBatchAddDialog(id); });
    header->addWidget(add);
    header->addWidget(batch);
    body_->addLayout(header);

    auto* search = resourceField(t("text_analysis.entries.search", "搜索词条..."), QStringLiteral("analysis_entry_search"),
        searchText_);
    connect(search->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& typed) { searchText_ = typed; });
    connect(search->lineEdit(), &QLineEdit::returnPressed, this, [this, search] {
        query_ = search->lineEdit()->text();
        searchText_ = query_;
        pageIndex_ = 0;
        watchEntries();
        rebuild();
    });
    body_->addWidget(search);

    const DictionaryEntriesQuery query{id, query_, kDictionaryEntriesPageSize, pageIndex_ * kDictionaryEntriesPageSize};
    const auto& entries = scope_.read(dictionaryEntriesProvider(query)).state();
    if (!showResourceLoadState(body_, entries.hasError(), entries.hasValue()))
        return;
    if (entries.value().entries.isEmpty()) {
        body_->addWidget(EmptyState::search(query_.isEmpty()
                    ? t("text_analysis.entries.empty", "暂无词条，点击\"添加词条\"开始")
                    : t("text_analysis.entries.no_match", "未找到匹配的词条"),
                             t("text_analysis.entries.try_other", "请尝试其他关键词")),
            1);
    } else {
        body_->addWidget(entriesTable(dictionary, entries.value()), 1);
    }
}

QWidget* CustomDictionaryView::entriesTable(const DictionaryInfo& dictionary, const DictionaryEntriesResult& result)
{
    auto* frame = new QWidget;
    auto* column = columnLayout(frame, {0, 0, 0, 0});
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(8, 0, 8, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(4);
    const QStringList headers = {t("text_analysis.entries.word", "词条"), t("text_analysis.entries.pos", "词性"),
        t("text_analysis.entries.weight", "权重"), t("text_analysis.entries.actions", "操作")};
    for (int c = 0; c < headers.size(); ++c)
        grid->addWidget(resourceTitle(headers[c]), 0, c);
    const QString id = dictionary.id;
    int row = 1;
    for (const DictionaryEntry& entry : result.entries) {
        auto* word = resourceBody(entry.word);
        grid->addWidget(word, row, 0);
        grid->addWidget(resourceBody(entry.pos.value_or(QStringLiteral("-"))), row, 1);
        grid->addWidget(resourceBody(QString::number(entry.weight, 'f', 1)), row, 2);
        auto* actions = new QHBoxLayout;
        auto* edit = appIconButton(IconButtonVariant::standard, QStringLiteral("edit"), t("text_analysis.edit", "编辑"),
            QStringLiteral("analysis_entry_edit"));
        connect(edit, &QToolButton::clicked, this, [this, id, entry] { showEditEntryDialog(id, entry); });
        auto* remove = dangerIconButton(QStringLiteral("delete"), t("text_analysis.delete", "删除"), QStringLiteral("analysis_entry_delete"));
        connect(remove, &QToolButton::clicked, this, [this, id, entry] { deleteEntry(id, entry); });
        actions->addWidget(edit);
        actions->addWidget(remove);
        actions->addStretch(1);
        grid->addLayout(actions, row, 3);
        ++row;
    }
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(row, 1);
    column->addWidget(scrolling(content), 1);

    const int pages = (result.totalCount + kDictionaryEntriesPageSize - 1) / kDictionaryEntriesPageSize;
    auto* footer = new QHBoxLayout;
    footer->addWidget(resourceHint(t("text_analysis.entries.footer", "共 {total} 条，第 {page} 页",
        {{QStringLiteral("total"), result.totalCount}, {QStringLiteral("page"), pageIndex_ + 1}})));
    footer->addStretch(1);
    auto* previous = appIconButton(IconButtonVariant::standard, QStringLiteral("chevron_left"),
        t("text_analysis.entries.previous", "上一页"), QStringLiteral("analysis_entry_previous"));
    previous->setEnabled(pageIndex_ >= 1);
    connect(previous, &QToolButton::clicked, this, [this] {
        --pageIndex_;
        watchEntries();
        rebuild();
    });
    auto* next = appIconButton(IconButtonVariant::standard, QStringLiteral("chevron_right"),
        t("text_analysis.entries.next", "下一页"), QStringLiteral("analysis_entry_next"));
    next->setEnabled((pageIndex_ + 1) * kDictionaryEntriesPageSize < result.totalCount);
    connect(next, &QToolButton::clicked, this, [this] {
        ++pageIndex_;
        watchEntries();
        rebuild();
    });
    footer->addWidget(previous);
    footer->addWidget(resourceBody(QStringLiteral("%1 / %2").arg(pageIndex_ + 1).arg(pages)));
    footer->addWidget(next);
    column->addLayout(footer);
    return frame;
}

} // namespace tolvane
