/*
 * Filters the model suggestions for a typed query and builds a stable key for each, with no state
 * between calls.
 */
#include "features/settings/model_providers/forms/provider_model_options.h"

#include <QSet>
#include <QUrl>

namespace tolvane {

QList<ProviderModelOption> matchProviderModelOptions(const QList<ProviderModelOption>& options, const QString& query)
{
    // An empty needle is contained in every string, so an empty query filters nothing but repeated
    // ids.
    const QString needle = query.toLower();
    QSet<QString> seen;
    QList<ProviderModelOption> matches;
    for (const ProviderModelOption& option : options) {
        if (seen.contains(option.modelId))
            continue;
        seen.insert(option.modelId);
        if (option.modelId.toLower().contains(needle) || option.label.toLower().contains(needle))
            matches.append(option);
    }
    return matches;
}

namespace {

// Leaves what a URI component may hold unescaped: letters, digits and -_.!~*'().
QString encodeComponent(const QString& text)
{
    // The encoded bytes are plain ASCII, so Latin-1 loses nothing: "a/b" becomes "a%2Fb".
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!~*'()")));
}

} // namespace

QString providerModelOptionKey(const QString& prefix, const QString& modelId)
{
    return QStringLiteral("provider_model_") + encodeComponent(prefix) + QLatin1Char('_') + encodeComponent(modelId);
}

} // namespace tolvane
