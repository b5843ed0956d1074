#include "features/analysis_console/data/spacy_extraction_requests.h"

#include "features/analysis_console/data/debug_request_builders.h"
#include "features/analysis_console/data/tag_keyed_json.h"

#include <QRegularExpression>

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

pa::ParseDependenciesRequest buildParseDependenciesDebugRequest(const std::optional<QString>& language,
    const std::optional<QString>& modelId, const CapabilityRoutingScope& scope, const QString& text)
{
    pa::ParseDependenciesRequest request;
    request.set_text(text.toStdString());
    request.set_language(language.value_or(QString()).toStdString());
    request.set_model_id(modelId.value_or(QString()).toStdString());
    request.set_include_pos(true);
    request.set_include_lemma(true);
    request.set_include_morph(false);
    request.set_split_sentences(true);
    request.set_space_id(debugSpaceIdOf(scope));
    return request;
}

pa::ExtractRelationsRequest buildExtractRelationsDebugRequest(bool includeDependencies,
    const std::optional<QString>& language, double minConfidence, const std::optional<QString>& modelId,
    const QStringList& predicateAllowlist, const CapabilityRoutingScope& scope, const QString& text)
{
    pa::ExtractRelationsRequest request;
    request.set_text(text.toStdString());
    request.set_language(language.value_or(QString()).toStdString());
    request.set_model_id(modelId.value_or(QString()).toStdString());
    request.set_extractor_type(pa::RELATION_EXTRACTOR_TYPE_RULE_BASED);
    request.set_include_dependencies(includeDependencies);
    request.set_min_confidence(static_cast<float>(minConfidence));
    for (const QString& predicate : predicateAllowlist) {
        const QString trimmed = predicate.trimmed();
        if (!trimmed.isEmpty())
            request.add_predicate_allowlist(trimmed.toStdString());
    }
    request.set_space_id(debugSpaceIdOf(scope));
    return request;
}

QStringList parsePredicateAllowlist(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[,，\\n]"));
    QStringList entries;
    for (const QString& piece : text.split(separators)) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            entries.append(trimmed);
    }
    return entries;
}

QString spacyRawResult(const pa::TokenizeResponse* entities, const pa::ParseDependenciesResponse* dependencies,
    const pa::ExtractRelationsResponse* relations)
{
    QString text;
    if (entities)
        text += QStringLiteral("Tokenize/Entities:\n") + tagKeyedJson(*entities) + QLatin1Char('\n');
    if (dependencies)
        text += QStringLiteral("ParseDependencies:\n") + tagKeyedJson(*dependencies) + QLatin1Char('\n');
    if (relations)
        text += QStringLiteral("ExtractRelations:\n") + tagKeyedJson(*relations) + QLatin1Char('\n');
    return text;
}

} // namespace tolvane
