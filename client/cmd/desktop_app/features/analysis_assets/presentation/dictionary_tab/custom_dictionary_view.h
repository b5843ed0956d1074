#pragma once

// The custom dictionaries of one language: a list of cards (enable switch, export and delete)
// and, once one is opened, its entry editor: a searchable table fifty entries to a page with
// add, batch-add, edit and delete. The dialogs are in custom_dictionary_dialogs.cpp.

#include "features/analysis_assets/domain/dictionary_view_models.h"
#include "features/analysis_assets/presentation/dictionary_tab/language_view.h"

#include "core/state/subscription.h"

#include <optional>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;
class ThemedTextField;

inline constexpr int kDictionaryEntriesPageSize = 50;

class CustomDictionaryView : public LanguageView {
    Q_OBJECT
public:
    CustomDictionaryView(ProviderContainer& scope, QString language, QWidget* parent = nullptr);

    const std::optional<QString>& selectedDictionaryId() const { return selectedId_; }
    int pageIndex() const { return pageIndex_; }

protected:
    void languageChanged() override;

private:
    void rebuild();
    void watchEntries();
    void showList(const QList<DictionaryInfo>& dictionaries);
    void showEditor(const DictionaryInfo& dictionary);
    QWidget* dictionaryCard(const DictionaryInfo& dictionary);
    QWidget* entriesTable(const DictionaryInfo& dictionary, const DictionaryEntriesResult& result);
    void openDictionary(const QString& id);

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
    QString searchText_;
    QVBoxLayout* body_;
    Subscription listWatch_;
    Subscription entriesWatch_;
};

// The weight typed in a dialog: 1.0 when it is not a number.
double parseEntryWeight(const QString& text);

} // namespace tolvane
