#pragma once

// The analysis-result conflicts of one knowledge base, with a decision on each candidate: accept,
// reject or keep the conflict. What it shows follows the knowledge base's conflicts provider, so
// a reopened dialog shows the last page at once; a decision reloads it. The failure, loading, empty
// and list views are built once; a tile a conflict kept by its result key, a row a candidate kept
// by the candidate and what it shows.
//
//   launchGuarded(showAnalysisResultConflictsDialog(window(), scope, base));

#include "features/knowledge/domain/analysis_result_conflict.h"
#include "features/knowledge/domain/knowledge_base.h"

#include "core/state/subscription.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace tolvane {

class ConflictSummaryTile;
class ElidedLabel;
class ProviderContainer;

class AnalysisResultConflictsPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 560;

    AnalysisResultConflictsPanel(ProviderContainer& scope, QString knowledgeBaseId, QWidget* parent = nullptr);
    ~AnalysisResultConflictsPanel() override;

    void refresh();
    // Sends one decision; the outcome goes to the feedback notifier.
    QCoro::Task<void> decide(AnalysisResultConflictCandidateAction action, AnalysisResultConflictCandidate candidate,
        QString resultKey);

private:
    void render();
    QWidget* buildList();
    QWidget* buildCandidate(const QString& resultKey, const AnalysisResultConflictCandidate& candidate);

    ProviderContainer& scope_;
    QString knowledgeBaseId_;
    QVBoxLayout* column_;
    QWidget* errorView_ = nullptr;
    ElidedLabel* errorMessage_ = nullptr;
    QWidget* loadingView_ = nullptr;
    QWidget* emptyView_ = nullptr;
    QWidget* listView_ = nullptr;
    QLabel* count_ = nullptr;
    QVBoxLayout* tilesColumn_ = nullptr;
    KeyedWidgets<AnalysisResultConflictSummary, ConflictSummaryTile> tiles_;
    Subscription watching_;
};

// The key part naming one candidate: channel, node and result digest.
QString conflictCandidateId(const AnalysisResultConflictCandidate& candidate);

QCoro::Task<void> showAnalysisResultConflictsDialog(QWidget* parent, ProviderContainer& scope, KnowledgeBase base);

} // namespace tolvane
