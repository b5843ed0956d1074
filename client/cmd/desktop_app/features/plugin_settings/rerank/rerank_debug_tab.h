#pragma once

// The rerank page's Debug tab: a query, candidate documents one per line, an instruction, a
// maximum length and a top-k go to the worker in one Rerank call (30 s deadline, the only plug-in
// call of these pages with one); the answer shows the documents by score with the worker's time
// and model.

#include "features/plugin_settings/rerank/rerank_inputs.h"

#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class RerankDebugTab : public QWidget {
    Q_OBJECT
public:
    explicit RerankDebugTab(ProviderContainer& scope, QWidget* parent = nullptr);

    QPlainTextEdit* queryField() const { return query_; }
    QPlainTextEdit* documentsField() const { return documents_; }
    QLineEdit* maxLengthField() const { return maxLength_; }
    QLineEdit* topKField() const { return topK_; }
    QPushButton* runButton() const { return run_; }
    bool isRunning() const { return running_; }

private:
    void performRerank();
    QCoro::Task<void> send(QStringList documents);
    void fail(const std::exception_ptr& failure);
    void redraw();

    ProviderContainer& scope_;
    QPlainTextEdit* query_;
    QPlainTextEdit* documents_;
    QPlainTextEdit* instruction_;
    QLineEdit* maxLength_;
    QLineEdit* topK_;
    QPushButton* run_;
    QVBoxLayout* below_;
    bool running_ = false;
    std::optional<QString> error_;
    QList<RerankResultItem> results_;
    qint64 latencyMs_ = 0;
    QString model_;
};

} // namespace tolvane
