/*
 * Decides whether the API endpoint typed into a provider form is well formed and whether a key may
 * be sent to it. Both form checks trim the text, settle the empty case, test the shape and only
 * then apply the key rules, which let text they cannot parse pass and so depend on that order.
 * Parsing yields a ProviderEndpoint that the shape, port and same-server tests read. Apart from
 * constant patterns and strings nothing is kept between calls.
 */
#include "features/settings/model_providers/forms/provider_endpoint_rules.h"

#include "core/utils/typed_secret.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace tolvane {

namespace {

const QString kInvalid = QStringLiteral("settings.provider.endpoint_invalid");

} // namespace

std::optional<ProviderEndpoint> parseProviderEndpoint(const QString& text)
{
    // The reference's own split, then the authority's: userinfo "@", host or "[v6]", ":port".
    static const QRegularExpression reference(
        QStringLiteral(R"(^(?:([^:/?#]+):)?(//([^/?#]*))?([^?#]*)(\?[^#]*)?(#.*)?$)"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*$"));
    static const QRegularExpression authority(QStringLiteral(R"(^(?:([^@]*)@)?(\[[^\]]*\]|[^:\[\]]*)(?::(\d*))?$)"));
    // The patterns are looser than URL syntax, so QUrl's strict parser has the first word; it also
    // turns down an empty text.
    if (!QUrl(text, QUrl::StrictMode).isValid())
        return std::nullopt;
    const QRegularExpressionMatch parts = reference.match(text);
    if (!parts.hasMatch())
        return std::nullopt;
    ProviderEndpoint endpoint;
    endpoint.scheme = parts.captured(1);
    // The reference pattern takes anything before the first ":" as a scheme, so "1a:b" gets this
    // far and is rejected here.
    if (parts.hasCaptured(1) && !scheme.match(endpoint.scheme).hasMatch())
        return std::nullopt;
    // These flags ask whether a part is present, not whether it has content: a bare "?" or "#" at
    // the end already counts.
    endpoint.hasQuery = parts.hasCaptured(5);
    endpoint.hasFragment = parts.hasCaptured(6);
    endpoint.hasAuthority = parts.hasCaptured(2);
    if (endpoint.hasAuthority) {
        const QRegularExpressionMatch inner = authority.match(parts.captured(3));
        if (!inner.hasMatch())
            return std::nullopt;
        endpoint.hasUserInfo = inner.hasCaptured(1);
        QString host = inner.captured(2);
        // The pattern lets "[" through only with its closing "]", so cutting one character at each
        // end is enough: "[::1]" becomes "::1".
        if (host.startsWith(QLatin1Char('[')))
            host = host.mid(1, host.size() - 2);
        endpoint.host = host;
        // "host:" with no digits leaves the port unset, the same as "host".
        if (!inner.captured(3).isEmpty()) {
            bool ok = false;
            const int port = inner.captured(3).toInt(&ok);
            // 65536 fails the range test, and a digit run too long for an int fails the
            // conversion.
            if (!ok || port > 65535)
                return std::nullopt;
            endpoint.port = port;
        }
    }
    return endpoint;
}

QString normalizeProviderHost(const QString& host)
{
    QString normalized = host.trimmed().toLower();
    if (normalized.endsWith(QLatin1Char('.')))
        normalized.chop(1);
    return normalized;
}

bool isLoopbackProviderHost(const QString& host)
{
    // A textual test without any name lookup. Brackets are stripped here as well, for a host that
    // did not come from parseProviderEndpoint.
    QString normalized = normalizeProviderHost(host);
    if (normalized.startsWith(QLatin1Char('[')) && normalized.endsWith(QLatin1Char(']')))
        normalized = normalized.mid(1, normalized.size() - 2);
    if (normalized == QLatin1String("localhost") || normalized == QLatin1String("::1"))
        return true;
    // The short form "127.1" has two parts and is not accepted.
    const QStringList parts = normalized.split(QLatin1Char('.'));
    if (parts.size() != 4 || parts.first() != QLatin1String("127"))
        return false;
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    for (const QString& part : parts) {
        if (!digits.match(part).hasMatch() || part.toInt() > 255)
            return false;
    }
    return true;
}

int providerEffectivePort(const ProviderEndpoint& endpoint)
{
    if (endpoint.port)
        return *endpoint.port;
    return endpoint.scheme.toLower() == QLatin1String("https") ? 443 : 80;
}

bool sameProviderEndpointAuthority(const QString& a, const QString& b)
{
    const auto first = parseProviderEndpoint(a.trimmed());
    const auto second = parseProviderEndpoint(b.trimmed());
    if (!first || !second || !first->hasAuthority || !second->hasAuthority)
        return false;
    return first->scheme.toLower() == second->scheme.toLower()
        && normalizeProviderHost(first->host) == normalizeProviderHost(second->host)
        && providerEffectivePort(*first) == providerEffectivePort(*second);
}

std::optional<QString> providerEndpointSecurityErrorKey(const QString& apiKey, const QString& endpoint,
    const QString& /*presetId*/, bool hasStoredCredential, const std::optional<QString>& originalEndpoint)
{
    const auto parsed = parseProviderEndpoint(endpoint.trimmed());
    // No error is given for text without a usable authority; the form checks have already refused
    // it through endpointShapeError.
    if (!parsed || !parsed->hasAuthority)
        return std::nullopt;
    const bool keyPresent = typedSecret(apiKey).has_value();
    // A keyless provider (Ollama's usual case) may use any endpoint; once a key is typed or
    // stored, Ollama is held to the same rules as every other preset.
    if (!keyPresent && !hasStoredCredential)
        return std::nullopt;
    // Applies only while the stored key would be reused; typing a key skips it. An empty original
    // endpoint never matches, so going from an empty saved endpoint to an explicit one asks for
    // the key again.
    if (hasStoredCredential && !keyPresent && originalEndpoint
        && !sameProviderEndpointAuthority(*originalEndpoint, endpoint))
        return QStringLiteral("settings.provider.credential_reentry_required");
    if (parsed->scheme.toLower() == QLatin1String("http") && !isLoopbackProviderHost(parsed->host))
        return QStringLiteral("settings.provider.endpoint_https_required_with_key");
    return std::nullopt;
}

namespace {

std::optional<QString> endpointShapeError(const QString& value)
{
    const auto parsed = parseProviderEndpoint(value);
    if (!parsed || !parsed->hasAuthority || parsed->host.isEmpty() || parsed->hasUserInfo || parsed->hasQuery
        || parsed->hasFragment)
        return kInvalid;
    // "//host/v1" has an authority but an empty scheme, so it ends here.
    const QString scheme = parsed->scheme.toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return kInvalid;
    return std::nullopt;
}

} // namespace

std::optional<QString> addProviderEndpointError(const QString& endpoint, int backendType, const QString& apiKey,
    const QString& presetId)
{
    const QString value = endpoint.trimmed();
    if (value.isEmpty()) {
        if (backendType == kCustomOpenAIBackendType)
            return QStringLiteral("settings.provider.endpoint_required");
        return std::nullopt;
    }
    // Must come before the key rules, which answer "no error" for text they cannot parse.
    if (auto shape = endpointShapeError(value))
        return shape;
    return providerEndpointSecurityErrorKey(apiKey, value, presetId);
}

std::optional<QString> editProviderEndpointError(const QString& endpoint, const QString& apiKey,
    const QString& presetId, bool hasStoredCredential, const QString& originalEndpoint)
{
    const QString value = endpoint.trimmed();
    // Returns before the key rules, so with an empty field neither the stored nor a typed key is
    // checked against an endpoint.
    if (value.isEmpty())
        return std::nullopt;
    if (auto shape = endpointShapeError(value))
        return shape;
    return providerEndpointSecurityErrorKey(apiKey, value, presetId, hasStoredCredential, originalEndpoint);
}

// The same preset ids are tested in the two functions below; one added only here would get the
// generic key and label.
bool providerRequiresCredentialId(const QString& presetId)
{
    return presetId == QLatin1String("youdao_translation") || presetId == QLatin1String("baidu_translation")
        || presetId == QLatin1String("alibaba_translation");
}

QString providerCredentialIdKey(const QString& presetId)
{
    if (presetId == QLatin1String("youdao_translation"))
        return QStringLiteral("settings.provider.youdao_app_key");
    if (presetId == QLatin1String("baidu_translation"))
        return QStringLiteral("settings.provider.baidu_app_id");
    if (presetId == QLatin1String("alibaba_translation"))
        return QStringLiteral("settings.provider.alibaba_access_key_id");
    return QStringLiteral("settings.provider.credential_id");
}

QString providerCredentialIdFallback(const QString& presetId)
{
    if (presetId == QLatin1String("youdao_translation"))
        return QStringLiteral("App Key *");
    if (presetId == QLatin1String("baidu_translation"))
        return QStringLiteral("App ID *");
    if (presetId == QLatin1String("alibaba_translation"))
        return QStringLiteral("AccessKey ID *");
    return QStringLiteral("Credential ID *");
}

} // namespace tolvane
