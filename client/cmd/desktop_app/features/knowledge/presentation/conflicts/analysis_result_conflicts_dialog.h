#pragma once

// The analysis-result conflicts of one knowledge base, with a decision on each candidate: accept,
// reject or keep the conflict. What it shows follows the knowledge base's conflicts provider, so
// a reopened dialog shows the last page at once; a decision reloads it.
//
//   launchGuarded(showAnalysisResultConflictsDialog(window(), scope, base));

#include "features/knowledge/domain/analysis_result_conflict.h"
#include "features/knowledge/domain/knowledge_base.h"

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class AnalysisResultConflictsPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 560;

    AnalysisResultConflictsPanel(ProviderContainer& scope, QString knowledgeBaseId, QWidget* parent = nullptr);

    void refresh();
    // Sends one decision; the outcome goes to the feedback notifier.
    QCoro::Task<void> decide(AnalysisResultConflictCandidateAction action, AnalysisResultConflictCandidate candidate,
        QString resultKey);

private:
    void render();
    QWidget* buildList(const AnalysisResultConflictPage& page);
    QWidget* buildSummary(const AnalysisResultConflictSummary& summary);
    QWidget* buildCandidate(const QString& resultKey, const AnalysisResultConflictCandidate& candidate);

    ProviderContainer& scope_;
    QString knowledgeBaseId_;
    QVBoxLayout* column_;
    QWidget* content_ = nullptr;
    Subscription watching_;
};

// The key part naming one candidate: channel, node and result digest.
QString conflictCandidateId(const AnalysisResultConflictCandidate& candidate);

QCoro::Task<void> showAnalysisResultConflictsDialog(QWidget* parent, ProviderContainer& scope, KnowledgeBase base);

} // namespace tolvane
