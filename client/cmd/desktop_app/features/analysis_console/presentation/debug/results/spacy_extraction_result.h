#pragma once

// What the spaCy extraction card last received: counts, the asset fingerprint and model profile,
// entities and keywords, the first sentences of the parse and the first relation triples, with a
// button that copies the replies' raw text.

#include "brivanta/client/plugins/analysis/analysis_dependency.pb.h"
#include "brivanta/client/plugins/analysis/analysis_tokenize.pb.h"

#include <QWidget>

#include <functional>

namespace tolvane {

QWidget* spacyExtractionResult(const brivanta::client::plugins::analysis::TokenizeResponse* entities,
    const brivanta::client::plugins::analysis::ParseDependenciesResponse* dependencies,
    const brivanta::client::plugins::analysis::ExtractRelationsResponse* relations, std::function<void()> onCopy);

} // namespace tolvane
