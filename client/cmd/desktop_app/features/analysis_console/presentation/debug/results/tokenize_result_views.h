#pragma once

// What a tokenize run shows: the box under the card (the summary of the reply under the card's
// current options, or the failure text), and the five-tab page it opens. They only display what
// they are given, so a changed option shows at once without a new call.

#include "brivanta/client/plugins/analysis/analysis_tokenize.pb.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace tolvane {

class DebugDetailPage;
class ProviderContainer;

struct TokenizePreviewOptions {
    bool includePos = true;
    bool enforceLength = false;
    bool includeStopwords = true;
};

struct TokenizeResultInput {
    QString report;
    std::optional<brivanta::client::plugins::analysis::TokenizeResponse> response;
    // The text in the card's input field when the page opens.
    std::function<QString()> inputText;
    TokenizePreviewOptions options;
    std::function<void()> onCopy;
};
QWidget* tokenizeResultPanel(ProviderContainer& scope, const TokenizeResultInput& input);

QWidget* tokenizeResultSummary(const brivanta::client::plugins::analysis::TokenizeResponse& response,
    const TokenizePreviewOptions& options);

DebugDetailPage* tokenizeResultPage(ProviderContainer& scope,
    const brivanta::client::plugins::analysis::TokenizeResponse& response, const QString& inputText);

} // namespace tolvane
