#pragma once

// Document statistics: the text typed, pasted or loaded beside its counts, character mix, reading
// time and frequent words; the figures can be copied as a report. They are recomputed on a worker
// once the text has rested for kAnalyzeDelayMs, so typing into a long text stays smooth; moving
// the cursor changes nothing. Each recomputation is a run whose cancel abandons: an edit ends the
// one still going, so a result for a text that has changed since is dropped. A text beyond the
// text tools' bound is refused, typed or pasted as well as opened: its refusal stands in place of
// the figures until the text changes.
//
//   auto* page = new DocumentStatsPage(feedback, io, [this] { pop(); });

#include "core/async/timer.h"
#include "core/tool_run/tool_run.h"
#include "features/document_tools/text/services/document_stats.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPlainTextEdit;
class QToolButton;
class QPushButton;

namespace tolvane {

class AppFeedbackNotifier;
class DocumentStatsView;
class ElidedLabel;
class TextToolIo;

class DocumentStatsPage : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kAnalyzeDelayMs = 300;

    DocumentStatsPage(AppFeedbackNotifier& feedback, std::shared_ptr<TextToolIo> io, std::function<void()> onBack,
                      QWidget* parent = nullptr);

    const std::optional<DocumentStats>& stats() const { return stats_; }
    const std::optional<QList<WordFrequency>>& wordFrequencies() const { return wordFrequencies_; }
    std::optional<QString> filePath() const { return filePath_; }
    // Why the text has no figures (too long), shown in their place; empty otherwise.
    const QString& refusal() const { return refusal_; }
    // True while a recomputation is waiting for the text to rest or running on the worker.
    bool analysisPending() const { return analyzeTimer_.isActive() || analysis_->status().isBusy(); }
    void loadFile();
    void clear();
    void copyStats();

private:
    void textChanged();
    void showStats();

    struct Figures {
        DocumentStats stats;
        QList<WordFrequency> words;
    };

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<TextToolIo> io_;
    QPlainTextEdit* input_ = nullptr;
    ElidedLabel* fileName_ = nullptr;
    QPushButton* clear_ = nullptr;
    QToolButton* copy_ = nullptr;
    DocumentStatsView* statsView_ = nullptr;  // built once, set from each analysis
    std::optional<QString> filePath_;
    std::optional<DocumentStats> stats_;
    std::optional<QList<WordFrequency>> wordFrequencies_;
    QString refusal_;
    Timer analyzeTimer_;
    ToolRun<Figures>* analysis_ = nullptr;
};

}  // namespace tolvane
