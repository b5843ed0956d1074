#pragma once

// The page body of one knowledge base: its header with the way back and its actions (resource
// preparation, folder sync, conflicts, edit, import), its labels and health figures, the running
// ingest batch and its files. Everything shown comes from the file list, the ingest progress and
// the selection holders; while the list reloads the previous result stays.
//
//   detail_ = new KnowledgeBaseDetailWidget(scope, *selected);

#include "features/knowledge/domain/file_list_result.h"
#include "features/knowledge/domain/knowledge_base.h"

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <exception>
#include <optional>

class QLabel;
class QPushButton;
class QStackedLayout;
class QHBoxLayout;

namespace tolvane {

class IngestTimelineBanner;
class KBFileListWidget;
class KnowledgeBaseHealthChips;
class ProviderContainer;

class KnowledgeBaseDetailWidget : public QWidget {
    Q_OBJECT
public:
    KnowledgeBaseDetailWidget(ProviderContainer& scope, KnowledgeBase base, QWidget* parent = nullptr);

    const KnowledgeBase& base() const { return base_; }
    KnowledgeBaseHealthChips* healthChips() const { return health_; }
    KBFileListWidget* fileList() const { return fileList_; }
    IngestTimelineBanner* banner() const { return banner_; }
    // Which file area shows: "skeleton", "error", "empty" or "list".
    QString fileArea() const;

    QCoro::Task<void> openImportDialog();
    QCoro::Task<void> openEditDialog();

private:
    QWidget* buildHeader();
    QWidget* buildInfoRow();
    void sync();
    void refresh();

    ProviderContainer& scope_;
    KnowledgeBase base_;
    std::optional<FileListResult> shown_;
    std::exception_ptr shownError_;
    QHBoxLayout* healthSlot_ = nullptr;
    QWidget* healthSpinner_ = nullptr;
    KnowledgeBaseHealthChips* health_ = nullptr;
    IngestTimelineBanner* banner_ = nullptr;
    QStackedLayout* area_ = nullptr;
    QWidget* skeleton_ = nullptr;
    QWidget* errorView_ = nullptr;
    QLabel* errorMessage_ = nullptr;
    QWidget* emptyView_ = nullptr;
    KBFileListWidget* fileList_ = nullptr;
    Subscription watchingFiles_;
    Subscription watchingProgress_;
};

} // namespace tolvane
