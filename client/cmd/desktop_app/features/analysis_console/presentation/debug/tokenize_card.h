#pragma once

// The tokenize debug card: a text, a language mode, a spaCy model, length bounds and the
// analyses wanted, one Tokenize call, and its text report with the reply kept for the raw view.

#include "features/analysis_console/data/debug_request_builders.h"
#include "features/analysis_console/data/tokenize_report.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace tolvane {

class DebugTextInput;
class ProviderContainer;

class TokenizeCard : public QWidget {
    Q_OBJECT
public:
    TokenizeCard(ProviderContainer& scope, std::function<void(const QString&)> onTextChanged, QWidget* parent = nullptr);

    void run();
    void clearInput();
    DebugTextInput* input() const { return input_; }
    const std::optional<QString>& report() const { return report_; }

private:
    QCoro::Task<void> runTokenize(TokenizeDebugInput request);
    void showResult();

    ProviderContainer& scope_;
    std::function<void(const QString&)> onTextChanged_;
    DebugTextInput* input_;
    QPushButton* runButton_;
    QVBoxLayout* resultSlot_;
    QString languageMode_ = QStringLiteral("auto");
    std::optional<QString> modelId_;
    bool includePos_ = true;
    bool includeStopwords_ = true;
    int minTokenLength_ = 0;
    int maxTokenLength_ = 0;
    bool enforceLength_ = false;
    TokenizeFeatureFlags features_;
    bool running_ = false;
    std::optional<QString> report_;
    std::optional<brivanta::client::plugins::analysis::TokenizeResponse> response_;
};

} // namespace tolvane
