// The endpoint rules both provider forms apply: shape, when a key may travel over plain HTTP, and
// when a stored key must be typed again.
#include "features/settings/model_providers/forms/provider_endpoint_rules.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Both tables compare the returned error against these message keys, so a changed key must be
// changed here once for the add form and the edit form together.
const char* const kInvalid = "settings.provider.endpoint_invalid";
const char* const kHttps = "settings.provider.endpoint_https_required_with_key";
const char* const kReentry = "settings.provider.credential_reentry_required";

// Turns "no error" into the word none, so a table row can hold either outcome in one const char*
// column and a failed comparison prints readable text.
QString orNone(const std::optional<QString>& key) { return key.value_or(QStringLiteral("none")); }

TEST(ProviderEndpointRules, AddFormTable)
{
    struct Case {
        const char* endpoint;
        const char* key;
        const char* preset;
        int backend;
        const char* expected;
    };
    const Case cases[] = {
        {"http://localhost:11434", "sk", "openai", 20, "none"},
        {"http://LOCALHOST./v1", "sk", "openai", 20, "none"},
        {"http://[::1]:8080/v1", "sk", "openai", 20, "none"},
        {"http://127.1.2.3", "sk", "openai", 20, "none"},
        {"http://127.1", "sk", "openai", 20, kHttps},
        {"http://127.0.0.256", "sk", "openai", 20, kHttps},
        {"http://0.0.0.0", "sk", "openai", 20, kHttps},
        {"http://localhost.example.com", "sk", "openai", 20, kHttps},
        {"http://192.168.1.20:8000", "sk", "openai", 20, kHttps},
        {"http://192.168.1.20:8000", "  ", "openai", 20, "none"},
        {"https://192.168.1.20:8000", "sk", "openai", 20, "none"},
        {"HTTP://api.example.com", "sk", "openai", 20, kHttps},
        // Ollama is exempt only while no key is typed.
        {"http://192.168.1.20:11434", "", "ollama", 10, "none"},
        {"http://192.168.1.20:11434", "sk", " Ollama ", 10, kHttps},
        {"ftp://example.com", "", "openai", 20, kInvalid},
        {"https://user:pw@example.com", "", "openai", 20, kInvalid},
        {"https://example.com/v1?x=1", "", "openai", 20, kInvalid},
        {"https://example.com/v1#top", "", "openai", 20, kInvalid},
        {"example.com:8080", "", "openai", 20, kInvalid},
        {"https://", "", "openai", 20, kInvalid},
        {"https://example.com:99999", "", "openai", 20, kInvalid},
        {"", "", "openai", 20, "none"},
        {"  ", "", "custom", 30, "settings.provider.endpoint_required"},
        {" https://example.com:8443/v1 ", "sk", "custom", 30, "none"},
    };
    for (const Case& c : cases) {
        // A failure in any row reports this same line, so the inputs are streamed to tell which
        // row it was. EXPECT lets the remaining rows run.
        EXPECT_EQ(orNone(addProviderEndpointError(QString::fromUtf8(c.endpoint), c.backend, QString::fromUtf8(c.key),
                      QString::fromUtf8(c.preset))),
            QString::fromUtf8(c.expected))
            << c.endpoint << " key=" << c.key << " preset=" << c.preset;
    }
}

TEST(ProviderEndpointRules, EditFormKeepsAStoredKeyOnlyOnTheSameServer)
{
    // The stored flag says that a key is already saved, while key is what was typed into the form
    // now; a typed key takes the place of the saved one in the decision.
    struct Case {
        const char* endpoint;
        const char* key;
        bool stored;
        const char* expected;
    };
    // Each row is compared with this address. It names no port, so its effective port is 443, and
    // a row that spells out :443 is still the same server.
    const QString original = QStringLiteral("https://api.example.com/v1");
    const Case cases[] = {
        {"https://api.example.com/v2", "", true, "none"},
        {"https://API.example.com:443/v1", "", true, "none"},
        {"https://api.example.com:8443/v1", "", true, kReentry},
        {"https://api.example.com:8443/v1", "new-key", true, "none"},
        {"https://other.example.com/v1", "", true, kReentry},
        {"http://api.example.com/v1", "", true, kReentry},
        {"http://api.example.com/v1", "new-key", true, kHttps},
        {"http://192.168.1.5/v1", "", false, "none"},
        {"http://192.168.1.5/v1", "", true, kReentry},
        {"", "", true, "none"},
        {"ftp://api.example.com", "", true, kInvalid},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(orNone(editProviderEndpointError(QString::fromUtf8(c.endpoint), QString::fromUtf8(c.key),
                      QStringLiteral("openai"), c.stored, original)),
            QString::fromUtf8(c.expected))
            << c.endpoint << " key=" << c.key << " stored=" << c.stored;
    }
    // A stored key on an Ollama provider on the LAN keeps the exemption only without a key.
    EXPECT_EQ(orNone(editProviderEndpointError(QStringLiteral("http://192.168.1.5:11434"), {}, QStringLiteral("ollama"),
                  true, QStringLiteral("http://192.168.1.5:11434"))),
        QString::fromUtf8(kHttps));
}

TEST(ProviderEndpointRules, AuthorityAndPorts)
{
    // Surrounding blanks, letter case, the path and a spelled-out default port make no difference
    // to the authority; the scheme does, as the next check shows.
    EXPECT_TRUE(sameProviderEndpointAuthority(QStringLiteral("https://a.example/x"), QStringLiteral(" https://A.example.:443/y ")));
    EXPECT_FALSE(sameProviderEndpointAuthority(QStringLiteral("https://a.example"), QStringLiteral("http://a.example")));
    // Text that does not parse is never the same server as a valid endpoint, so a broken address
    // cannot keep a stored key.
    EXPECT_FALSE(sameProviderEndpointAuthority(QStringLiteral("https://a.example"), QStringLiteral("not a url")));
    // The host may arrive in the bracketed form an IPv6 address has inside a URL.
    EXPECT_TRUE(isLoopbackProviderHost(QStringLiteral("[::1]")));
    EXPECT_FALSE(isLoopbackProviderHost(QStringLiteral("127.0.0")));
    // The result is dereferenced directly, which requires the parse to succeed. A missing port is
    // derived from the scheme, 80 for http and 443 for https, and an explicit one such as 8443
    // wins.
    EXPECT_EQ(providerEffectivePort(*parseProviderEndpoint(QStringLiteral("http://h"))), 80);
    EXPECT_EQ(providerEffectivePort(*parseProviderEndpoint(QStringLiteral("https://h"))), 443);
    EXPECT_EQ(providerEffectivePort(*parseProviderEndpoint(QStringLiteral("https://h:8443"))), 8443);
}

TEST(ProviderEndpointRules, CredentialIdOnlyForTheTranslationVendors)
{
    EXPECT_TRUE(providerRequiresCredentialId(QStringLiteral("youdao_translation")));
    EXPECT_TRUE(providerRequiresCredentialId(QStringLiteral("baidu_translation")));
    EXPECT_TRUE(providerRequiresCredentialId(QStringLiteral("alibaba_translation")));
    EXPECT_FALSE(providerRequiresCredentialId(QStringLiteral("openai")));
    EXPECT_EQ(providerCredentialIdKey(QStringLiteral("baidu_translation")), QStringLiteral("settings.provider.baidu_app_id"));
    EXPECT_EQ(providerCredentialIdFallback(QStringLiteral("alibaba_translation")), QStringLiteral("AccessKey ID *"));
    // An unknown preset gets the general label key instead of an empty one, so a caller always has
    // something to show.
    EXPECT_EQ(providerCredentialIdKey(QStringLiteral("x")), QStringLiteral("settings.provider.credential_id"));
}

} // namespace
} // namespace tolvane
