#pragma once

// What both provider forms accept as an API endpoint, and when a key may go to it. Pure functions
// of the form's texts and the provider's saved values; every answer is an i18n key.
//
//   if (auto error = addProviderEndpointError(endpoint, backendType, apiKey, presetId)) field->setError(tr(*error));

#include <QString>

#include <optional>

namespace tolvane {

// An endpoint split into the parts these rules look at; nothing when it is no URI reference.
struct ProviderEndpoint {
    QString scheme;
    bool hasAuthority = false;
    bool hasUserInfo = false;
    QString host;  // an IPv6 literal without its brackets
    std::optional<int> port;
    bool hasQuery = false;
    bool hasFragment = false;
};
std::optional<ProviderEndpoint> parseProviderEndpoint(const QString& text);

// Trimmed, lower case, one trailing "." removed.
QString normalizeProviderHost(const QString& host);
// "localhost", "::1", or a dotted four-part address in 127/8.
bool isLoopbackProviderHost(const QString& host);
// The explicit port, else 443 for https and 80 for anything else.
int providerEffectivePort(const ProviderEndpoint& endpoint);
// Same scheme, normalised host and effective port; paths and the rest are not compared.
bool sameProviderEndpointAuthority(const QString& a, const QString& b);

// A key, typed or stored, goes over plain HTTP only to this machine, and a stored key never
// follows the provider to another server.
std::optional<QString> providerEndpointSecurityErrorKey(const QString& apiKey, const QString& endpoint,
    const QString& presetId, bool hasStoredCredential = false, const std::optional<QString>& originalEndpoint = std::nullopt);

// The add form: an empty endpoint is required only for the custom OpenAI-compatible backend.
std::optional<QString> addProviderEndpointError(const QString& endpoint, int backendType, const QString& apiKey,
    const QString& presetId);
// The edit form: an empty endpoint keeps the saved one.
std::optional<QString> editProviderEndpointError(const QString& endpoint, const QString& apiKey,
    const QString& presetId, bool hasStoredCredential, const QString& originalEndpoint);

// The three translation vendors that need an identifier besides the secret.
bool providerRequiresCredentialId(const QString& presetId);
QString providerCredentialIdKey(const QString& presetId);
QString providerCredentialIdFallback(const QString& presetId);

inline constexpr int kOllamaBackendType = 10;
inline constexpr int kCustomOpenAIBackendType = 30;

} // namespace tolvane
