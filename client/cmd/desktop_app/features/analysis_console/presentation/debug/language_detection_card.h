#pragma once

// The language detection debug card: a text (typed, or copied from the tokenize card), a
// fastText model and a threshold in steps of 0.05, one DetectLanguage call, and its result.

#include "features/analysis_console/data/debug_request_builders.h"

#include "brivanta/client/plugins/analysis/analysis_language.pb.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class DebugTextInput;
class ProviderContainer;

class LanguageDetectionCard : public QWidget {
    Q_OBJECT
public:
    LanguageDetectionCard(ProviderContainer& scope, std::function<QString()> sharedText, QWidget* parent = nullptr);

    void run();
    void copyExternalText();
    DebugTextInput* input() const { return input_; }
    const std::optional<QString>& result() const { return result_; }

protected:
    // A language switch writes the last reply's result again in the new language.
    void changeEvent(QEvent* event) override;

private:
    QCoro::Task<void> runDetection(DetectLanguageDebugInput request);
    void showResult();
    void updateRunButton();

    ProviderContainer& scope_;
    std::function<QString()> sharedText_;
    DebugTextInput* input_;
    QPushButton* runButton_;
    QLabel* thresholdValue_;
    QVBoxLayout* resultSlot_;
    std::optional<QString> modelId_;
    double threshold_ = 0.8;
    bool running_ = false;
    std::optional<QString> result_;
    // The reply the shown result was written from; none after a failure.
    std::optional<brivanta::client::plugins::analysis::DetectLanguageResponse> reply_;
};

} // namespace tolvane
