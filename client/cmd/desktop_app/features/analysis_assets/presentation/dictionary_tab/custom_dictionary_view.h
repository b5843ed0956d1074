#pragma once

// The custom dictionaries of one language: a list of cards (enable switch, export and delete)
// and, once one is opened, its entry editor: a searchable table fifty entries to a page with
// add, batch-add, edit and delete. Its parts are built once and shown by the state of the lists;
// a card is kept per dictionary id (dictionary_card.h), a row per entry (the editor's). The
// dialogs are in custom_dictionary_dialogs.cpp.

#include "features/analysis_assets/domain/dictionary_view_models.h"
#include "features/analysis_assets/presentation/dictionary_tab/dictionary_entries_editor.h"
#include "features/analysis_assets/presentation/dictionary_tab/language_view.h"

#include "core/state/subscription.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <optional>

class QSpacerItem;
class QVBoxLayout;

namespace tolvane {

class DictionaryCard;
class ProviderContainer;

class CustomDictionaryView : public LanguageView {
    Q_OBJECT
public:
    CustomDictionaryView(ProviderContainer& scope, QString language, QWidget* parent = nullptr);

    const std::optional<QString>& selectedDictionaryId() const { return selectedId_; }
    int pageIndex() const { return pageIndex_; }

protected:
    void languageChanged() override;

private:
    void showState();
    void watchEntries();
    QWidget* emptyList();
    QWidget* listOfCards();
    DictionaryEntriesEditor* entriesEditor();
    void openDictionary(const QString& id);
    void closeDictionary();

    void showCreateDictionaryDialog();
    void showImportDictionaryDialog();
    void showImportTemplateDialog();
    void showAddEntryDialog(const QString& dictionaryId);
    void showBatchAddDialog(const QString& dictionaryId);
    void showEditEntryDialog(const QString& dictionaryId, const DictionaryEntry& entry);
    void deleteEntry(const QString& dictionaryId, const DictionaryEntry& entry);
    void showDeleteDictionaryDialog(const DictionaryInfo& dictionary);
    void showExportDialog(const DictionaryInfo& dictionary);

    ProviderContainer& scope_;
    std::optional<QString> selectedId_;
    QString query_;
    int pageIndex_ = 0;
    QVBoxLayout* body_;
    QWidget* loading_;
    QWidget* failed_;
    QWidget* emptyList_;
    QWidget* list_;
    QVBoxLayout* cardsColumn_ = nullptr;
    DictionaryEntriesEditor* editor_;
    QSpacerItem* tail_;
    KeyedWidgets<DictionaryInfo, DictionaryCard> cards_;
    Subscription listWatch_;
    Subscription entriesWatch_;
};

// The weight typed in a dialog: 1.0 when it is not a number.
double parseEntryWeight(const QString& text);

} // namespace tolvane
