#pragma once

// The tokenize card's request features and its text report. The report reads the card's options
// as they stand when the reply arrives.

#include "features/analysis_assets/domain/supported_language.h"

#include "brivanta/client/plugins/analysis/analysis_tokenize.pb.h"

#include <QList>
#include <QString>

namespace tolvane {

struct TokenizeFeatureFlags {
    bool tokenize = true;
    bool keywords = false;
    bool entities = false;
    bool detectLanguage = false;
};

// TOKENIZE, KEYWORDS, ENTITIES, DETECT_LANG, each only when its flag is on.
QList<brivanta::client::plugins::analysis::AnalysisFeature> tokenizeFeatures(const TokenizeFeatureFlags& flags);

struct TokenizeReportOptions {
    bool tokenizeFeature = true;
    bool includePos = true;
    bool includeStopwords = true;
    bool enforceLength = false;
};

QString tokenizeReport(const brivanta::client::plugins::analysis::TokenizeResponse& response,
    const TokenizeReportOptions& options, const QList<SupportedLanguage>& languages);

// One token of the detailed line: text, "/tag" (when tags are shown), "[停]", "[长度不符]".
QString detailedToken(const brivanta::client::plugins::analysis::Token& token, bool includePos, bool enforceLength);

} // namespace tolvane
