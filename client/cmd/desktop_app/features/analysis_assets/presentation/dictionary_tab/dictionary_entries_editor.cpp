/*
 * Shows one page of a dictionary's entries with search, paging and per-entry actions, holding no
 * data beyond what it was last handed. The owner passes a dictionary, the state of its entries,
 * the query and the page index to show(), which stores them, syncs the rows, picks the part to
 * display and emits shownChanged for the bound texts and buttons. User input leaves through the
 * functions in actions_; the editor does not turn its own page or run a search, but waits for the
 * next show(). Entries are rows keyed by word, and their actions column is kept the same width as
 * its title.
 */
#include "features/analysis_assets/presentation/dictionary_tab/dictionary_entries_editor.h"

#include "features/analysis_assets/presentation/dictionary_tab/resource_view_parts.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/feedback/empty_state.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/navigation/page_back_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

constexpr int kCellSpacing = 16;

// The four columns of the table, the same in its head and in every row: the word takes three
// shares of the width, the part of speech and the weight one each, and the actions as much as the
// widest of them (set by the table).
void layCells(QHBoxLayout* row, QWidget* word, QWidget* pos, QWidget* weight, QWidget* actions)
{
    // Margins and spacing are set here because the head and the rows each have their own layout;
    // their columns line up only while every one of these layouts uses the same numbers.
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kCellSpacing);
    for (auto [cell, share] : {std::pair{word, 3}, std::pair{pos, 1}, std::pair{weight, 1}}) {
        // Ignored takes the text's own width out of the reckoning, so the stretch factors alone
        // divide the space. With 500 pixels left for the three cells they get 300, 100 and 100, in
        // the head as in each row, and a long word cannot push its column wider. The vertical
        // policy is kept.
        cell->setSizePolicy(QSizePolicy::Ignored, cell->sizePolicy().verticalPolicy());
        row->addWidget(cell, share);
    }
    row->addWidget(actions);
}

QPushButton* editorButton(ButtonVariant variant, const char* glyph, const QString& label, const char* key)
{
    return resourceButton(static_cast<int>(variant), QString::fromLatin1(glyph), label, QString::fromLatin1(key));
}

} // namespace

// One entry of the page: its word, part of speech and weight, with edit and delete acting on the
// entry it shows at the press.
class EntryRow : public QWidget {
public:
    // The labels must exist before showEntry, which writes into them. Each button copies its
    // action out of actions, so the row keeps no reference to the struct, while entry_ is read at
    // the click and is therefore the entry set last.
    EntryRow(const DictionaryEntry& entry, const DictionaryEntriesEditor::Actions& actions) : entry_(entry)
    {
        // The texts are the entry's own, never worded from the tables: set as the entry is, with
        // no binding for each of a page's fifty rows.
        word_ = resourceBody(QString());
        pos_ = resourceBody(QString());
        weight_ = resourceBody(QString());
        showEntry();
        actions_ = new QWidget;
        auto* buttons = rowLayout(actions_, {0, 0, 0, 0});
        auto* edit = appIconButton(IconButtonVariant::standard, QStringLiteral("edit"), t("text_analysis.edit", "编辑"),
            QStringLiteral("analysis_entry_edit"));
        connect(edit, &QToolButton::clicked, this, [this, act = actions.edit] { act(entry_); });
        auto* remove = dangerIconButton(QStringLiteral("delete"), t("text_analysis.delete", "删除"),
            QStringLiteral("analysis_entry_delete"));
        connect(remove, &QToolButton::clicked, this, [this, act = actions.remove] { act(entry_); });
        buttons->addWidget(edit);
        buttons->addWidget(remove);
        // The cell may be fixed wider than its buttons when the column title is the widest part;
        // the stretch then takes the surplus and the buttons stay on the left.
        buttons->addStretch(1);
        layCells(new QHBoxLayout(this), word_, pos_, weight_, actions_);
    }

    // Reuses the row for another reading of the entry; an equal entry leaves the labels untouched.
    void setEntry(const DictionaryEntry& entry)
    {
        if (entry == entry_)
            return;
        entry_ = entry;
        showEntry();
    }
    QWidget* actionsCell() const { return actions_; }

private:
    void showEntry()
    {
        word_->setText(entry_.word);
        // An entry without a part of speech shows a dash, while one that is present but empty
        // shows as blank. The weight is rounded to one decimal for display only: 2.46 reads 2.5,
        // but entry_ keeps 2.46 and that is what edit receives.
        pos_->setText(entry_.pos.value_or(QStringLiteral("-")));
        weight_->setText(QString::number(entry_.weight, 'f', 1));
    }

    DictionaryEntry entry_;
    QLabel* word_;
    QLabel* pos_;
    QLabel* weight_;
    QWidget* actions_;
};

// The word is the row's key, so a changed weight updates the row in place, whereas a changed word
// counts as a different entry with a row of its own. The row maker reads actions_, which is
// declared before rows_ and so is already initialised.
DictionaryEntriesEditor::DictionaryEntriesEditor(Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)),
      rows_({.keyOf = [](const DictionaryEntry& entry) { return entry.word; },
          .make = [this](const DictionaryEntry& entry) { return new EntryRow(entry, actions_); },
          .update = [](EntryRow* row, const DictionaryEntry& entry) { row->setEntry(entry); }})
{
    setObjectName(QStringLiteral("analysis_dictionary_editor"));
    const Follow shown(this, &DictionaryEntriesEditor::shownChanged);
    column_ = columnLayout(this, {0, 0, 0, 0}, 12);

    auto* header = new QHBoxLayout;
    header->addWidget(pageBackButton(QStringLiteral("analysis_dictionary_back"), [this] { actions_.back(); }, this,
        t("text_analysis.back", "返回")));
    auto* titles = new QVBoxLayout;
    auto* name = resourceTitle(QString());
    name->setTextFormat(Qt::PlainText);
    bindText(name, shown, [this] { return dictionary_.name; });
    titles->addWidget(name);
    auto* count = resourceHint(QString());
    bindText(count, shown, [this] {
        return t("text_analysis.dictionary.entry_count", "{count} 个词条", {{QStringLiteral("count"), dictionary_.entryCount}});
    });
    titles->addWidget(count);
    header->addLayout(titles, 1);
    auto* add = editorButton(ButtonVariant::tonal, "add", t("text_analysis.entries.add", "添加词条"), "analysis_entry_add");
    connect(add, &QPushButton::clicked, this, [this] { actions_.add(); });
    auto* batch = editorButton(ButtonVariant::outlined, "playlist_add", t("text_analysis.entries.batch", "批量添加"),
        "analysis_entry_batch_add");
    connect(batch, &QPushButton::clicked, this, [this] { actions_.batchAdd(); });
    header->addWidget(add);
    header->addWidget(batch);
    column_->addLayout(header);

    search_ = resourceField(t("text_analysis.entries.search", "搜索词条..."), QStringLiteral("analysis_entry_search"));
    // A search starts on Enter, not at each keystroke. The text is passed on exactly as typed, and
    // an empty field is passed on too.
    connect(search_->lineEdit(), &QLineEdit::returnPressed, this, [this] { actions_.search(search_->lineEdit()->text()); });
    column_->addWidget(search_);

    loading_ = resourceLoadingRows();
    failed_ = resourceLoadFailed();
    empty_ = EmptyState::search(QString(), t("text_analysis.entries.try_other", "请尝试其他关键词"));
    // The title depends on query_, the query of the page being shown, not on what is currently
    // typed in the field.
    bindText(empty_->titleLabel(), shown, [this] {
        return query_.isEmpty() ? t("text_analysis.entries.empty", "暂无词条，点击\"添加词条\"开始")
                                : t("text_analysis.entries.no_match", "未找到匹配的词条");
    });
    table_ = entriesTable();
    column_->addWidget(loading_);
    column_->addWidget(failed_);
    column_->addWidget(empty_, 1);
    column_->addWidget(table_, 1);
    // Below the loading rows or the failure, the rest of the height; below a list or an empty
    // state, which take it themselves, none.
    column_->addStretch(1);
    // addStretch does not return the spacer it creates, so it is fetched back as the last item.
    // Anything added to the column between these two statements would make this pick the wrong
    // item.
    tail_ = column_->itemAt(column_->count() - 1)->spacerItem();
}

// Also sets rowsColumn_ and actionsTitle_, which show() and alignActionsColumn() use without a
// check, so it has to run in the constructor.
QWidget* DictionaryEntriesEditor::entriesTable()
{
    const Follow shown(this, &DictionaryEntriesEditor::shownChanged);
    auto* frame = new QWidget;
    auto* column = columnLayout(frame, {0, 0, 0, 0});
    auto* content = new QWidget;
    rowsColumn_ = columnLayout(content, {8, 0, 8, 0}, 4);
    auto* head = new QWidget;
    actionsTitle_ = resourceTitle(t("text_analysis.entries.actions", "操作"));
    layCells(new QHBoxLayout(head), resourceTitle(t("text_analysis.entries.word", "词条")),
        resourceTitle(t("text_analysis.entries.pos", "词性")), resourceTitle(t("text_analysis.entries.weight", "权重")),
        actionsTitle_);
    // The head takes index 0 and the stretch stays last. Rows are placed from index 1, between the
    // two, and the stretch keeps a short page at the top.
    rowsColumn_->addWidget(head);
    rowsColumn_->addStretch(1);
    column->addWidget(framelessScrollAreaOf(content), 1);

    auto* footer = new QHBoxLayout;
    auto* totals = resourceHint(QString());
    bindText(totals, shown, [this] {
        return t("text_analysis.entries.footer", "共 {total} 条，第 {page} 页",
            {{QStringLiteral("total"), totalCount_}, {QStringLiteral("page"), pageIndex_ + 1}});
    });
    footer->addWidget(totals);
    footer->addStretch(1);
    auto* previous = appIconButton(IconButtonVariant::standard, QStringLiteral("chevron_left"),
        t("text_analysis.entries.previous", "上一页"), QStringLiteral("analysis_entry_previous"));
    // pageIndex_ counts from zero, so there is a previous page from index 1 on; the texts of the
    // footer add one for the reader.
    bindEnabled(previous, shown, [this] { return pageIndex_ >= 1; });
    connect(previous, &QToolButton::clicked, this, [this] { actions_.turnPage(-1); });
    auto* next = appIconButton(IconButtonVariant::standard, QStringLiteral("chevron_right"),
        t("text_analysis.entries.next", "下一页"), QStringLiteral("analysis_entry_next"));
    // True while entries remain beyond this page. With 120 entries, page 0 gives 50 < 120 and page
    // 1 gives 100 < 120, but page 2 gives 150 and disables the button. With exactly 100, page 1 is
    // already the last.
    bindEnabled(next, shown, [this] { return (pageIndex_ + 1) * kDictionaryEntriesPageSize < totalCount_; });
    connect(next, &QToolButton::clicked, this, [this] { actions_.turnPage(+1); });
    auto* pages = resourceBody(QString());
    bindText(pages, shown, [this] {
        // Integer division rounded up: 100 entries give 149 / 50 = 2 pages, 101 give 150 / 50 = 3.
        const int count = (totalCount_ + kDictionaryEntriesPageSize - 1) / kDictionaryEntriesPageSize;
        return QStringLiteral("%1 / %2").arg(pageIndex_ + 1).arg(count);
    });
    footer->addWidget(previous);
    footer->addWidget(pages);
    footer->addWidget(next);
    column->addLayout(footer);
    return frame;
}

// Clearing the field does not emit returnPressed, so no search is asked for, and query_ stays as
// it is until the next show().
void DictionaryEntriesEditor::clearSearch()
{
    search_->lineEdit()->clear();
}

// Exactly one of four parts ends up visible: loading, failure, empty state or table. An error
// outranks a value, so a failed read shows the failure even if entries are still held. Emptiness
// is judged by the entries of this page, not by the total count.
void DictionaryEntriesEditor::show(const DictionaryInfo& dictionary, const AsyncValue<DictionaryEntriesResult>& entries,
    const QString& query, int pageIndex)
{
    dictionary_ = dictionary;
    query_ = query;
    pageIndex_ = pageIndex;
    const bool failed = entries.hasError();
    const bool loaded = !failed && entries.hasValue();
    const bool none = loaded && entries.value().entries.isEmpty();
    // The rows of the page shown last stay while it is read again, out of sight.
    if (loaded) {
        totalCount_ = entries.value().totalCount;
        // Starts at 1 to leave the head in place. The widths are aligned after the sync because
        // rows just made do not have the shared width yet.
        placeInOrder(rowsColumn_, rows_.sync(entries.value().entries), 1);
        alignActionsColumn();
    }
    loading_->setVisible(!failed && !loaded);
    failed_->setVisible(failed);
    empty_->setVisible(none);
    table_->setVisible(loaded && !none);
    // Changing a spacer does not tell its layout, so without the invalidate below the column could
    // keep using the old size.
    tail_->changeSize(0, 0, QSizePolicy::Minimum, loaded ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    column_->invalidate();
    // Emitted last: the bindings read dictionary_, query_, pageIndex_ and totalCount_, which must
    // all belong to the same page by then.
    emit shownChanged();
}

// A new language can change the width of the column title, so the shared width is worked out again
// after the base class has handled the event.
void DictionaryEntriesEditor::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        alignActionsColumn();
}

void DictionaryEntriesEditor::alignActionsColumn()
{
    // The wider of title and buttons wins: a title of 40 pixels and buttons of 72 give 72 for
    // every cell. Without rows the title decides alone.
    int width = actionsTitle_->sizeHint().width();
    // Every row's buttons are alike: the first row tells their width.
    if (!rows_.widgets().isEmpty())
        width = std::max(width, rows_.widgets().first()->actionsCell()->sizeHint().width());
    if (actionsTitle_->minimumWidth() != width || actionsTitle_->maximumWidth() != width)
        actionsTitle_->setFixedWidth(width);
    // Checking both bounds leaves cells that already have this width alone, which is the usual
    // case when a page is synced again.
    for (EntryRow* row : rows_.widgets()) {
        if (row->actionsCell()->minimumWidth() != width || row->actionsCell()->maximumWidth() != width)
            row->actionsCell()->setFixedWidth(width);
    }
}

} // namespace tolvane
