#pragma once

// A knowledge base's files as tiles, their status and progress taken from the running batch's
// live file states where it holds them. A long press starts a selection mode whose bar selects
// all, counts, and removes the selected files from the knowledge base after two confirmations.
// The detail view hands it each new listing and snapshot; the selection survives them. While it
// is on screen under a visual authority, it polls its files' visual index states for the tiles.
//
//   list->setData(result.files, progress, result.nextPageToken.has_value());

#include "features/knowledge/data/ingest/ingest_batch_progress.h"
#include "features/knowledge/data/visual/visual_records.h"
#include "features/knowledge/domain/kb_file.h"
#include "features/knowledge/state/visual_files_key.h"

#include "features/knowledge/presentation/files/kb_file_tile.h"

#include "core/state/async_value.h"
#include "core/state/subscription.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QSet>
#include <QWidget>

#include <map>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class KBFileListWidget : public QWidget {
    Q_OBJECT
public:
    KBFileListWidget(ProviderContainer& scope, QString knowledgeBaseId, QWidget* parent = nullptr);

    // `cutShort`: the files are the first pages of a longer list, which a line under them says.
    void setData(std::vector<KBFile> files, std::optional<IngestBatchProgress> ingestProgress, bool cutShort);

    const QSet<QString>& selectedIds() const { return selectedIds_; }
    bool selectionMode() const { return selectionMode_; }
    bool deleting() const { return deleting_; }
    bool allSelected() const;
    KBFileTile* tileFor(const QString& fileRecordId) const { return tiles_.widgetOf(fileRecordId); }
    QWidget* selectionBar() const { return bar_; }
    QCheckBox* selectAllBox() const { return selectAll_; }
    QPushButton* deleteButton() const { return delete_; }
    QLabel* selectedCountLabel() const { return count_; }

    void enterSelectionMode(const QString& fileRecordId);
    void exitSelectionMode();
    void toggleSelection(const QString& fileRecordId);
    void toggleSelectAll();
    QCoro::Task<void> deleteSelected();
    void showFileDetail(const KBFile& file);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The tiles set to the files and their states: a file still listed keeps its tile, a file gone
    // takes only its own.
    void render();
    KBFileTile::Inputs inputsFor(const KBFile& file, const std::map<std::string, ActiveFileStatus>& live);
    // The tiles' compact or wide form, taken in place.
    void takeForm(bool compact);
    void syncBar();
    // Follows the visual authority and the listed files; lets go of the states when off screen.
    void syncVisual();
    void releaseVisual();
    void renderIfVisualChanged();
    std::optional<AsyncValue<VisualFileStatus>> visualStatusOf(const QString& fileRecordId) const;
    QHash<QString, AsyncValue<VisualFileStatus>> visualStatuses() const;

    ProviderContainer& scope_;
    QString knowledgeBaseId_;
    std::vector<KBFile> files_;
    std::optional<IngestBatchProgress> progress_;
    bool cutShort_ = false;
    QSet<QString> selectedIds_;
    bool selectionMode_ = false;
    bool deleting_ = false;
    bool compact_ = false;
    QWidget* bar_;
    QCheckBox* selectAll_;
    QLabel* count_;
    QPushButton* delete_;
    QWidget* deleteSpinner_;
    QVBoxLayout* rows_;
    QLabel* cutShortNotice_;
    KeyedWidgets<KBFile, KBFileTile> tiles_;   // by the file's record id
    Subscription visualScopeWatch_;
    Subscription visualStatesWatch_;
    std::optional<VisualFilesKey> visualKey_;
    // What the tiles show now, so an unchanged poll does not rebuild them.
    QHash<QString, AsyncValue<VisualFileStatus>> shownVisual_;
};

} // namespace tolvane
