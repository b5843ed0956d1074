#pragma once

// The spaCy extraction debug card: one test text sent as entity extraction (a tokenisation with
// the entity feature), dependency parsing and rule-based relation extraction, one at a time or
// all three in a row, with the replies' counts and a raw copy.

#include "brivanta/client/plugins/analysis/analysis_dependency.pb.h"
#include "brivanta/client/plugins/analysis/analysis_tokenize.pb.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class DebugTextInput;
class ProviderContainer;

class SpacyExtractionCard : public QWidget {
    Q_OBJECT
public:
    explicit SpacyExtractionCard(ProviderContainer& scope, QWidget* parent = nullptr);

    enum class Task { entities, dependencies, relations, all };
    void run(Task task);
    void reset();
    DebugTextInput* input() const { return input_; }
    const std::optional<QString>& errorLine() const { return errorLine_; }
    QString rawResult() const;

private:
    QCoro::Task<void> runTask(Task task);
    QCoro::Task<void> runEntities();
    QCoro::Task<void> runDependencies();
    QCoro::Task<void> runRelations();
    void showResult();

    ProviderContainer& scope_;
    DebugTextInput* input_;
    QLineEdit* allowlist_;
    QList<QPushButton*> actions_;
    QVBoxLayout* resultSlot_;
    QString language_ = QStringLiteral("auto");
    std::optional<QString> modelId_;
    double minConfidence_ = 0;
    bool includeDependencies_ = true;
    bool running_ = false;
    std::optional<brivanta::client::plugins::analysis::TokenizeResponse> entities_;
    std::optional<brivanta::client::plugins::analysis::ParseDependenciesResponse> dependencies_;
    std::optional<brivanta::client::plugins::analysis::ExtractRelationsResponse> relations_;
    std::optional<QString> errorLine_;
};

} // namespace tolvane
