#pragma once

// The file pool: every file record the node agent keeps, fifty at a time, with a reference
// filter, a search that waits 350 ms after the last keystroke, further pages, a selection and a
// deletion confirmed twice. A newer first-page load drops the answer of an older one.
//
//   auto* pool = new KBFileRecordsWidget(scope, reloadCounter);
//   pool->setRefreshToken(++reloadCounter);   // the page's refresh: loads the first page again

#include "features/knowledge/domain/kb_file.h"
#include "features/knowledge/domain/kb_file_enums.h"
#include "features/knowledge/presentation/file_pool/file_record_tile.h"

#include "core/async/timer.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QSet>
#include <QWidget>

#include <exception>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class FileRecordTile;
class ProviderContainer;
class SegmentedChoice;

class KBFileRecordsWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;
    static constexpr int kSearchDebounceMs = 350;

    KBFileRecordsWidget(ProviderContainer& scope, int refreshToken, QWidget* parent = nullptr);

    // A different token loads the first page again.
    void setRefreshToken(int token);

    const std::vector<KBFile>& records() const { return records_; }
    const QSet<QString>& selectedIds() const { return selectedIds_; }
    const QString& query() const { return query_; }
    KBFileReferenceFilter filter() const { return filter_; }
    bool loading() const { return loading_; }
    bool loadingMore() const { return loadingMore_; }
    bool deleting() const { return deleting_; }
    bool hasNextPage() const { return nextPageToken_ && !nextPageToken_->isEmpty(); }
    bool allVisibleSelected() const;

    QLineEdit* searchField() const { return search_; }
    SegmentedChoice* filterChoice() const { return filterChoice_; }
    QCheckBox* selectAllBox() const { return selectAll_; }
    QPushButton* deleteButton() const { return delete_; }
    QLabel* statusLabel() const { return status_; }
    // The footer's button while shown (load more or retry), else null.
    QPushButton* footerButton() const { return footerButton_; }
    FileRecordTile* tileFor(const QString& fileRecordId) const { return tiles_.widgetOf(fileRecordId); }

    void setReferenceFilter(KBFileReferenceFilter filter);
    void scheduleSearch(const QString& text);
    void submitSearch();
    void clearSearch();
    void toggleSelection(const QString& fileRecordId);
    void toggleSelectAllVisible();
    QCoro::Task<void> load(bool reset);
    QCoro::Task<void> deleteSelected();

private:
    QWidget* buildToolbar();
    // Form 0 compact, 1 medium (the toolbar stacked), 2 wide; taken in place.
    void takeForm(int form);
    void applyQuery(const QString& text);
    void render();
    // The empty notice, the rows and the footer, built once.
    void buildList();
    // The rows set to the records (a tile a record, kept by its id) and the footer to the paging.
    void renderList();
    // Takes `file` as the record last read of its id.
    void remember(const KBFile& file);
    void syncToolbar();
    bool busy() const { return loading_ || loadingMore_ || deleting_; }

    ProviderContainer& scope_;
    int refreshToken_;
    QSet<QString> selectedIds_;
    std::vector<KBFile> records_;
    // Every record listed since the pool opened (but those deleted), by its id, in the order first
    // listed: each keeps its tile while a search or a filter leaves it out.
    QList<KBFile> seen_;
    Timer searchDebounce_;
    KBFileReferenceFilter filter_ = KBFileReferenceFilter::all;
    QString query_;
    std::optional<QString> nextPageToken_;
    std::exception_ptr loadError_;
    qint64 total_ = 0;
    bool loading_ = true;
    bool loadingMore_ = false;
    bool deleting_ = false;
    quint64 loadGeneration_ = 0;
    bool compact_ = false;

    QStackedLayout* stack_;
    QWidget* skeleton_;
    QWidget* errorView_;
    QLabel* errorMessage_;
    QWidget* main_;
    QWidget* toolbar_;
    QLineEdit* search_;
    QToolButton* clear_;
    SegmentedChoice* filterChoice_;
    QCheckBox* selectAll_;
    QLabel* status_;
    QToolButton* refresh_;
    QPushButton* delete_;
    QVBoxLayout* listArea_;
    QWidget* empty_ = nullptr;
    QScrollArea* list_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    QWidget* footer_ = nullptr;
    QPushButton* retry_ = nullptr;
    QWidget* moreLoading_ = nullptr;
    QPushButton* loadMore_ = nullptr;
    QPushButton* footerButton_ = nullptr;
    KeyedWidgets<KBFile, FileRecordTile> tiles_{{.keyOf = [](const KBFile& file) { return file.fileRecordId; },
        .make = [this](const KBFile& file) {
            const QString id = file.fileRecordId;
            return new FileRecordTile(file, selectedIds_.contains(id), compact_, [this, id] { toggleSelection(id); });
        },
        .update = {}}};   // by the record's id
};

} // namespace tolvane
