#pragma once

// The requests of the spaCy extraction card and the raw text it copies.

#include "core/services/capability_routing_scope.h"

#include "brivanta/client/plugins/analysis/analysis_dependency.pb.h"
#include "brivanta/client/plugins/analysis/analysis_tokenize.pb.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

brivanta::client::plugins::analysis::ParseDependenciesRequest buildParseDependenciesDebugRequest(
    const std::optional<QString>& language, const std::optional<QString>& modelId, const CapabilityRoutingScope& scope,
    const QString& text);

brivanta::client::plugins::analysis::ExtractRelationsRequest buildExtractRelationsDebugRequest(bool includeDependencies,
    const std::optional<QString>& language, double minConfidence, const std::optional<QString>& modelId,
    const QStringList& predicateAllowlist, const CapabilityRoutingScope& scope, const QString& text);

// Pieces between ASCII commas, full-width commas and line feeds, trimmed, empty ones dropped.
QStringList parsePredicateAllowlist(const QString& text);

// "Tokenize/Entities:", "ParseDependencies:", "ExtractRelations:" each before its reply's
// tag-keyed JSON, for the replies present; every line ends in a line feed.
QString spacyRawResult(const brivanta::client::plugins::analysis::TokenizeResponse* entities,
    const brivanta::client::plugins::analysis::ParseDependenciesResponse* dependencies,
    const brivanta::client::plugins::analysis::ExtractRelationsResponse* relations);

} // namespace tolvane
