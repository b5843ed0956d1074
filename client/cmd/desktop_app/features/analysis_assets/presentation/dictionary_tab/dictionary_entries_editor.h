#pragma once

// The entry editor of one open dictionary: back, its name and entry count, add and batch-add, the
// search field, and one page of its entries (a row each, with edit and delete) or the loading,
// failure or empty state, and the page's footer. Built once: a dictionary opened, a page turned,
// a search or an entry written set its parts in place, and a row is kept per entry (named by its
// word), so an entry deleted takes only its own row.

#include "features/analysis_assets/domain/dictionary_view_models.h"

#include "core/state/async_value.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <functional>

class QLabel;
class QSpacerItem;
class QVBoxLayout;

namespace tolvane {

inline constexpr int kDictionaryEntriesPageSize = 50;

class EmptyState;
class EntryRow;
class ThemedTextField;

class DictionaryEntriesEditor : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> back;
        std::function<void()> add;
        std::function<void()> batchAdd;
        std::function<void(const QString& query)> search;
        std::function<void(int step)> turnPage;  // -1 or +1
        std::function<void(const DictionaryEntry&)> edit;
        std::function<void(const DictionaryEntry&)> remove;
    };

    DictionaryEntriesEditor(Actions actions, QWidget* parent = nullptr);

    // The search field, emptied for a dictionary opened anew.
    void clearSearch();
    // Shows `dictionary` and the state of its page `pageIndex` of entries matching `query`.
    void show(const DictionaryInfo& dictionary, const AsyncValue<DictionaryEntriesResult>& entries,
        const QString& query, int pageIndex);

protected:
    void changeEvent(QEvent* event) override;

signals:
    void shownChanged();

private:
    QWidget* entriesTable();
    void alignActionsColumn();

    Actions actions_;
    DictionaryInfo dictionary_;
    QString query_;
    int pageIndex_ = 0;
    int totalCount_ = 0;
    QVBoxLayout* column_;
    ThemedTextField* search_;
    QWidget* loading_;
    QWidget* failed_;
    EmptyState* empty_;
    QWidget* table_;
    QSpacerItem* tail_;
    QVBoxLayout* rowsColumn_ = nullptr;
    QLabel* actionsTitle_ = nullptr;
    KeyedWidgets<DictionaryEntry, EntryRow> rows_;
};

} // namespace tolvane
