#pragma once

// The running ingest batch of one knowledge base above its file list: nothing while there is no
// snapshot, a warning line while the progress stream fails, otherwise (unless the batch completed
// cleanly) the card with the six-stage pipeline, the overall bar, the counts, the files' own
// timeline, the cancel action (only for a batch this run started) and the task monitor link.
// After an invalidation the last snapshot stays until the next arrives, unless the batch changed.
// A batch seen running that ends with every file done is told as a success.
//
//   column->addWidget(new IngestTimelineBanner(scope, knowledgeBase.id));

#include "features/knowledge/data/ingest/ingest_batch_progress.h"
#include "features/knowledge/presentation/detail/ingest_timeline_parts.h"

#include "core/state/subscription.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class ProgressLine;
class ProgressRing;
class ProviderContainer;

class IngestTimelineCard : public QWidget {
    Q_OBJECT
public:
    IngestTimelineCard(ProviderContainer& scope, QString knowledgeBaseId, QWidget* parent = nullptr);

    void showProgress(const IngestBatchProgress& progress, std::optional<QString> batchId);
    const IngestBatchProgress& progress() const { return progress_; }
    bool expanded() const { return expanded_; }
    bool cancelling() const { return cancelling_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* percentLabel() const { return percent_; }
    // Only while the batch runs and this run started it.
    QPushButton* cancelButton() const;
    void setExpanded(bool expanded);
    QCoro::Task<void> cancelBatch();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Every part set to the snapshot, the expansion and the cancel under way.
    void showState();
    // The files' timeline: an entry a file of the batch, kept by its record id.
    void showFiles();
    void fadeInFiles();
    QWidget* buildHeader();
    QWidget* buildSummary();
    QWidget* buildFooter();

    ProviderContainer& scope_;
    QString knowledgeBaseId_;
    IngestBatchProgress progress_;
    std::optional<QString> batchId_;
    bool expanded_ = false;
    bool cancelling_ = false;
    ProgressRing* ring_ = nullptr;
    QLabel* ended_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* percent_ = nullptr;
    IngestPipelineView* pipeline_ = nullptr;
    ProgressLine* bar_ = nullptr;
    IngestStatBadge* pending_ = nullptr;
    IngestStatBadge* processing_ = nullptr;
    IngestStatBadge* completed_ = nullptr;
    IngestStatBadge* failed_ = nullptr;
    IngestStatBadge* cancelled_ = nullptr;
    QPushButton* toggle_ = nullptr;
    QWidget* files_ = nullptr;
    QVBoxLayout* filesColumn_ = nullptr;
    KeyedWidgets<ActiveFileStatus, IngestFileEntry> entries_;   // by the file's record id
    QPushButton* cancel_ = nullptr;
    QWidget* cancelSpinner_ = nullptr;
};

class IngestTimelineBanner : public QWidget {
    Q_OBJECT
public:
    IngestTimelineBanner(ProviderContainer& scope, QString knowledgeBaseId, QWidget* parent = nullptr);

    IngestTimelineCard* card() const { return card_; }
    bool showsError() const;

private:
    void sync();
    void tellEndOf(const IngestBatchProgress& progress);

    ProviderContainer& scope_;
    QString knowledgeBaseId_;
    std::optional<IngestBatchProgress> last_;
    // Whether a snapshot since the last end told showed the batch running (of any batch id: the
    // watch before an import's id is known may see it start).
    bool sawRunning_ = false;
    std::optional<QString> lastBatchId_;
    QWidget* errorLine_;
    IngestTimelineCard* card_;
    Subscription watchingProgress_;
    Subscription watchingBatch_;
};

} // namespace tolvane
