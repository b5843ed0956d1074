/*
 * Maps capabilities, backend types and validation states to the texts, glyphs and colours that
 * stand for them. The functions are plain lookups; theme colours are read from the theme passed
 * in, so a caller asks again when the theme changes. Capability switches list their members
 * without a default, while backend types are bare integers and fall back to a generic look. A
 * capability added to the enumeration needs a case in each capability switch and a place in the
 * category order.
 */
#include "features/settings/model_providers/view/provider_capability_labels.h"

#include "core/i18n/tr.h"
#include "core/theme/theme_data.h"
#include "core/widgets/theme/scheme_color_of.h"

namespace tolvane {

namespace {

} // namespace

// The list is built on the first call and shared afterwards, so the returned reference stays valid
// for the life of the program.
const QList<ProviderCapability>& providerCategoryOrder()
{
    static const QList<ProviderCapability> order = {ProviderCapability::llm, ProviderCapability::textEmbedding,
        ProviderCapability::imageEmbedding, ProviderCapability::vlm, ProviderCapability::rerank,
        ProviderCapability::speechToText, ProviderCapability::textToSpeech, ProviderCapability::translation,
        ProviderCapability::realtimeS2s};
    return order;
}

// These names are identities, not display text: the provider card keys its capability pills by
// them, so they must stay distinct and untranslated. Leaving out a default lets the compiler warn
// about an unhandled member; a value outside the enumeration ends in the empty string below.
QString providerCapabilityName(ProviderCapability capability)
{
    switch (capability) {
    case ProviderCapability::textEmbedding: return QStringLiteral("textEmbedding");
    case ProviderCapability::imageEmbedding: return QStringLiteral("imageEmbedding");
    case ProviderCapability::llm: return QStringLiteral("llm");
    case ProviderCapability::vlm: return QStringLiteral("vlm");
    case ProviderCapability::rerank: return QStringLiteral("rerank");
    case ProviderCapability::speechToText: return QStringLiteral("speechToText");
    case ProviderCapability::textToSpeech: return QStringLiteral("textToSpeech");
    case ProviderCapability::translation: return QStringLiteral("translation");
    case ProviderCapability::realtimeS2s: return QStringLiteral("realtimeS2s");
    }
    return {};
}

// Keys are spelled in snake case, so textEmbedding becomes text_embedding and the key cannot be
// built from providerCapabilityName.
QString providerCapabilityTitleKey(ProviderCapability capability)
{
    switch (capability) {
    case ProviderCapability::textEmbedding: return QStringLiteral("settings.provider.capability.text_embedding");
    case ProviderCapability::imageEmbedding: return QStringLiteral("settings.provider.capability.image_embedding");
    case ProviderCapability::llm: return QStringLiteral("settings.provider.capability.llm");
    case ProviderCapability::vlm: return QStringLiteral("settings.provider.capability.vlm");
    case ProviderCapability::rerank: return QStringLiteral("settings.provider.capability.rerank");
    case ProviderCapability::speechToText: return QStringLiteral("settings.provider.capability.speech_to_text");
    case ProviderCapability::textToSpeech: return QStringLiteral("settings.provider.capability.text_to_speech");
    case ProviderCapability::translation: return QStringLiteral("settings.provider.capability.translation");
    case ProviderCapability::realtimeS2s: return QStringLiteral("settings.provider.capability.realtime_s2s");
    }
    return {};
}

// The text is looked up at the time of the call; a widget that keeps the result has to ask again
// to show another language.
QString providerCapabilityTitle(ProviderCapability capability)
{
    return tolvane::tr(providerCapabilityTitleKey(capability));
}

// Short enough for a pill. All but translation are fixed abbreviations that read the same in each
// language; translation goes through tr with a fallback text.
QString providerCapabilityShortLabel(ProviderCapability capability)
{
    switch (capability) {
    case ProviderCapability::textEmbedding: return QStringLiteral("Embed");
    case ProviderCapability::imageEmbedding: return QStringLiteral("ImgEmbed");
    case ProviderCapability::llm: return QStringLiteral("LLM");
    case ProviderCapability::vlm: return QStringLiteral("VLM");
    case ProviderCapability::rerank: return QStringLiteral("Rerank");
    case ProviderCapability::speechToText: return QStringLiteral("ASR");
    case ProviderCapability::textToSpeech: return QStringLiteral("TTS");
    case ProviderCapability::translation:
        return tolvane::tr(QStringLiteral("settings.provider.capability_short.translation"), QStringLiteral("翻译"));
    case ProviderCapability::realtimeS2s: return QStringLiteral("S2S");
    }
    return {};
}

QString providerCapabilityGlyph(ProviderCapability capability)
{
    switch (capability) {
    case ProviderCapability::textEmbedding: return QStringLiteral("text_fields");
    case ProviderCapability::imageEmbedding: return QStringLiteral("image");
    case ProviderCapability::llm: return QStringLiteral("chat_bubble_outline");
    case ProviderCapability::vlm: return QStringLiteral("visibility");
    case ProviderCapability::rerank: return QStringLiteral("sort");
    case ProviderCapability::speechToText: return QStringLiteral("mic");
    case ProviderCapability::textToSpeech: return QStringLiteral("record_voice_over");
    case ProviderCapability::translation: return QStringLiteral("translate");
    case ProviderCapability::realtimeS2s: return QStringLiteral("equalizer");
    }
    return {};
}

// Colours are shared, so they cannot identify a capability alone: textEmbedding and rerank both
// use secondary, vlm and textToSpeech both use warning, and speechToText, translation and
// realtimeS2s all use info. The primary colour after the switch covers values outside the
// enumeration.
QColor providerCapabilityColor(const ThemeData& theme, ProviderCapability capability)
{
    const StatusVisualTheme& status = statusVisualOf(theme);
    switch (capability) {
    case ProviderCapability::textEmbedding: return theme.colorScheme.secondary;
    case ProviderCapability::imageEmbedding: return tertiaryOrSecondary(theme);
    case ProviderCapability::llm: return theme.colorScheme.primary;
    case ProviderCapability::vlm: return status.warning;
    case ProviderCapability::rerank: return theme.colorScheme.secondary;
    case ProviderCapability::speechToText: return status.info;
    case ProviderCapability::textToSpeech: return status.warning;
    case ProviderCapability::translation: return status.info;
    case ProviderCapability::realtimeS2s: return status.info;
    }
    return theme.colorScheme.primary;
}

// Unknown types get the "api" glyph, so a provider with a new backend still shows an icon. Types
// 22 and 24 share a glyph and differ only in colour.
QString providerBackendGlyph(int backendType)
{
    switch (backendType) {
    case 1: return QStringLiteral("text_fields");
    case 2: return QStringLiteral("image");
    case 10: return QStringLiteral("terminal");
    case 20: return QStringLiteral("auto_awesome");
    case 21: return QStringLiteral("chat");
    case 22: return QStringLiteral("psychology");
    case 23: return QStringLiteral("cloud");
    case 24: return QStringLiteral("psychology");
    case 25: return QStringLiteral("nightlight");
    default: return QStringLiteral("api");
    }
}

// Handles the same type numbers as providerBackendGlyph; a type added to one belongs in the other
// too. A type in neither, such as 3, shows "api" in the neutral colour.
QColor providerBackendColor(const ThemeData& theme, int backendType)
{
    const StatusVisualTheme& status = statusVisualOf(theme);
    switch (backendType) {
    case 1: return status.success;
    case 2: return tertiaryOrSecondary(theme);
    case 10: return status.warning;
    case 20: return theme.colorScheme.primary;
    case 21: return status.info;
    case 22: return theme.colorScheme.secondary;
    case 23: return tertiaryOrSecondary(theme);
    case 24: return status.warning;
    case 25: return theme.colorScheme.secondary;
    default: return status.neutral;
    }
}

// Gives the colour for the theme passed in and a translation key that does not depend on the
// theme.
ProviderHealth providerHealth(const ThemeData& theme, const ProviderDetail& provider)
{
    const StatusVisualTheme& status = statusVisualOf(theme);
    // Inactive comes before the report: a switched-off provider whose validation failed shows as
    // inactive in neutral, not as failed in the error colour.
    if (!provider.isActive)
        return {status.neutral, QStringLiteral("settings.ai.inactive")};
    switch (provider.validationReport.status) {
    case ProviderValidationStatus::passed: return {status.success, QStringLiteral("settings.provider.validation.health.healthy")};
    case ProviderValidationStatus::failed: return {status.error, QStringLiteral("settings.provider.validation.health.failed")};
    case ProviderValidationStatus::stale: return {status.warning, QStringLiteral("settings.provider.validation.health.stale")};
    // Any status other than passed, failed or stale counts as not validated, so it never looks
    // healthy.
    default: return {status.neutral, QStringLiteral("settings.provider.validation.health.not_validated")};
    }
}

} // namespace tolvane
