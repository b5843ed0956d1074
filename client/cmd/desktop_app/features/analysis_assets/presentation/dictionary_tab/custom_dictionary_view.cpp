/*
 * Shows one of five parts: loading rows, a failure, an empty state, the list of dictionary cards,
 * or the entries editor of one open dictionary. The parts are built once in the constructor, and
 * showState alone decides which is visible, from the provider's state and selectedId_. User
 * actions change selectedId_, query_ or pageIndex_, then call watchEntries where the query
 * changed, and showState last. Operations are launched without touching the parts; the view
 * redraws when a watched provider reports a change.
 */
#include "features/analysis_assets/presentation/dictionary_tab/custom_dictionary_view.h"

#include "features/analysis_assets/presentation/dictionary_tab/dictionary_card.h"
#include "features/analysis_assets/presentation/dictionary_tab/resource_view_parts.h"
#include "features/analysis_assets/state/dictionary_query_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/empty_state.h"
#include "core/widgets/layout/scrolling_column.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

// Glyphs and keys are plain ASCII literals, so fromLatin1 is enough; label is already a translated
// QString.
QPushButton* button(ButtonVariant variant, const char* glyph, const QString& label, const char* key)
{
    return resourceButton(static_cast<int>(variant), QString::fromLatin1(glyph), label, QString::fromLatin1(key));
}

} // namespace

// Reads a weight with a decimal point, whatever the system's locale: " 2.5 " gives 2.5, while "",
// "abc" and "1,5" give 1.0. Zero and negative numbers pass unchanged.
double parseEntryWeight(const QString& text)
{
    bool ok = false;
    const double weight = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(weight) ? weight : 1.0;
}

CustomDictionaryView::CustomDictionaryView(ProviderContainer& scope, QString language, QWidget* parent)
    : LanguageView(std::move(language), parent), scope_(scope),
      cards_({.keyOf = [](const DictionaryInfo& dictionary) { return dictionary.id; },
          .make =
              [this](const DictionaryInfo& dictionary) {
                  // The callbacks take the dictionary the card passes them and capture none,
                  // because update and reuse may set the same card to another dictionary later.
                  return new DictionaryCard(dictionary,
                      {.open = [this](const DictionaryInfo& shown) { openDictionary(shown.id); },
                          .enable =
                              [this](const DictionaryInfo& shown, bool on) {
                                  launchGuarded(scope_.read(dictionaryOperationProvider)
                                                    .updateDictionaryEnabled(shown.id, on, this->language()));
                              },
                          .exportIt = [this](const DictionaryInfo& shown) { showExportDialog(shown); },
                          .remove = [this](const DictionaryInfo& shown) { showDeleteDictionaryDialog(shown); }});
              },
          .update = [](DictionaryCard* card, const DictionaryInfo& dictionary) { card->setDictionary(dictionary); },
          .reuse = [](DictionaryCard* card, const DictionaryInfo& dictionary) { card->setDictionary(dictionary); },
          .spares = kRowsKeptForAnotherLanguage})
{
    setObjectName(QStringLiteral("analysis_custom_dictionary_view"));
    body_ = columnLayout(this, {0, 12, 0, 0}, 12);
    loading_ = resourceLoadingRows();
    failed_ = resourceLoadFailed();
    emptyList_ = emptyList();
    list_ = listOfCards();
    editor_ = entriesEditor();
    body_->addWidget(loading_);
    body_->addWidget(failed_);
    body_->addWidget(emptyList_, 1);
    body_->addWidget(list_, 1);
    body_->addWidget(editor_, 1);
    // Below the loading rows or the failure, the rest of the height; the other parts take it
    // themselves.
    body_->addStretch(1);
    tail_ = body_->itemAt(body_->count() - 1)->spacerItem();
    // Comes last, because it runs showState, which uses each of the parts and the tail built
    // above.
    languageChanged();
}

QWidget* CustomDictionaryView::emptyList()
{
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
    return new EmptyState(AppIcon::localLibrary, t("text_analysis.dictionary.empty", "暂无自定义词典"),
        t("text_analysis.dictionary.empty_hint", "创建词典后可添加自定义词条"), actions);
}

// Builds the column that showState fills: the card of buttons first, the stretch last to keep the
// cards at the top, and the dictionary cards in between.
QWidget* CustomDictionaryView::listOfCards()
{
    auto* content = new QWidget;
    cardsColumn_ = columnLayout(content, {0, 0, 0, 0}, 10);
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
    cardsColumn_->addWidget(resourceCard(actions));
    cardsColumn_->addStretch(1);
    return framelessScrollAreaOf(content);
}

// Connects the editor to the view's state. The selection may have been cleared, so the actions on
// entries check selectedId_ before using it.
DictionaryEntriesEditor* CustomDictionaryView::entriesEditor()
{
    return new DictionaryEntriesEditor({.back = [this] { closeDictionary(); },
        .add = [this] { if (selectedId_) showAddEntryDialog(*selectedId_); },
        .batchAdd = [this] { if (selectedId_) showBatchAddDialog(*selectedId_); },
        .search =
            [this](const QString& query) {
                query_ = query;
                // A page number of the old result means nothing in the new one, so a search starts
                // from the first page.
                pageIndex_ = 0;
                watchEntries();
                showState();
            },
        .turnPage =
            [this](int step) {
                // Pages count from 0, and a step of -1 on the first page stays at 0 rather than
                // giving a negative offset.
                pageIndex_ = std::max(0, pageIndex_ + step);
                watchEntries();
                showState();
            },
        .edit = [this](const DictionaryEntry& entry) { if (selectedId_) showEditEntryDialog(*selectedId_, entry); },
        .remove = [this](const DictionaryEntry& entry) { if (selectedId_) deleteEntry(*selectedId_, entry); }});
}

void CustomDictionaryView::languageChanged()
{
    // Assigned before showState so that the watch belongs to the language about to be drawn. The
    // selection is kept; showState drops it if the new list lacks that id.
    listWatch_ = scope_.listen(dictionariesProvider(language()), this, [this] { showState(); });
    showState();
}

void CustomDictionaryView::watchEntries()
{
    // Cancelled before the check, so that without a selection no watch on an earlier page is left.
    entriesWatch_.cancel();
    if (!selectedId_)
        return;
    // This query must equal the one built in showState, or the page drawn would not be the page
    // watched. The last value is an offset: with 50 entries a page, index 2 would start at 100.
    const DictionaryEntriesQuery query{
        *selectedId_, query_, kDictionaryEntriesPageSize, pageIndex_ * kDictionaryEntriesPageSize};
    entriesWatch_ = scope_.listen(dictionaryEntriesProvider(query), this, [this] { showState(); });
}

void CustomDictionaryView::openDictionary(const QString& id)
{
    selectedId_ = id;
    pageIndex_ = 0;
    // The id, page and search are all set before watchEntries, which builds its query from them.
    query_.clear();
    editor_->clearSearch();
    watchEntries();
    showState();
}

// The search and page are left as they are, since openDictionary resets both.
void CustomDictionaryView::closeDictionary()
{
    selectedId_.reset();
    entriesWatch_.cancel();
    showState();
}

// Redraws the view from the current state and can be called at any time after construction. While
// the list is loading or has failed, the editor is hidden but selectedId_ stays, so the same
// dictionary and page return once the list is there.
void CustomDictionaryView::showState()
{
    const auto& dictionaries = scope_.read(dictionariesProvider(language())).state();
    const bool failed = dictionaries.hasError();
    const bool loaded = !failed && dictionaries.hasValue();
    std::optional<DictionaryInfo> open;
    if (loaded) {
        const QList<DictionaryInfo>& list = dictionaries.value();
        // The cards of the list shown last stay while it is read again, out of sight.
        placeInOrder(cardsColumn_, cards_.sync(list), 1);
        if (selectedId_) {
            const auto found = std::find_if(list.cbegin(), list.cend(),
                [this](const DictionaryInfo& dictionary) { return dictionary.id == *selectedId_; });
            if (found != list.cend()) {
                open = *found;
            } else {
                // The open dictionary is gone: back to the list rather than into another dictionary.
                selectedId_.reset();
                entriesWatch_.cancel();
            }
        }
    }
    if (open) {
        // selectedId_ is set here, because open is filled from the dictionary it names.
        const DictionaryEntriesQuery query{*selectedId_, query_, kDictionaryEntriesPageSize, pageIndex_ * kDictionaryEntriesPageSize};
        editor_->show(*open, scope_.read(dictionaryEntriesProvider(query)).state(), query_, pageIndex_);
    }
    const bool listed = loaded && !open;
    const bool none = listed && dictionaries.value().isEmpty();
    loading_->setVisible(!failed && !loaded);
    failed_->setVisible(failed);
    emptyList_->setVisible(none);
    list_->setVisible(listed && !none);
    editor_->setVisible(open.has_value());
    // With a list loaded the tail takes no height, leaving it to the visible part; otherwise it
    // expands and keeps the loading rows or failure at the top.
    tail_->changeSize(0, 0, QSizePolicy::Minimum, loaded ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    // Qt does not notice a changed spacer by itself, so the layout has to be told to compute
    // again.
    body_->invalidate();
}

} // namespace tolvane
