/*
 * A constant table gives each known preset a glyph name and a tint, and both public functions look
 * up the same row, so icon and colour stay in step. A tint is a role, not a colour: providerColor
 * resolves it against the theme it is given.
 */
#include "features/chat/presentation/toolbar/provider_visuals.h"

#include "core/theme/theme_data.h"

namespace tolvane {

namespace {

enum class ProviderTint { primary, info, tertiary, danger, warning, secondary, success, neutral };

struct PresetVisual {
    const char* presetId;
    const char* icon;
    ProviderTint tint;
};

// A new preset needs only a row here, unless it calls for a new tint.
constexpr PresetVisual kPresets[] = {
    {"openai", "auto_awesome", ProviderTint::primary},
    {"deepseek", "bolt", ProviderTint::info},
    {"anthropic", "psychology", ProviderTint::tertiary},
    {"google", "travel_explore", ProviderTint::danger},
    {"ollama", "computer", ProviderTint::warning},
    {"zhipu", "smart_toy", ProviderTint::secondary},
    {"moonshot", "nightlight_round", ProviderTint::tertiary},
    {"siliconflow", "memory", ProviderTint::secondary},
    {"cohere", "hub", ProviderTint::success},
};
constexpr PresetVisual kOther{"", "smart_toy", ProviderTint::neutral};

// The comparison is case-sensitive, so "Ollama" misses the "ollama" row and gets kOther. The
// reference returned is to a constant and stays valid.
const PresetVisual& visualOf(const QString& presetId)
{
    for (const PresetVisual& preset : kPresets) {
        if (presetId == QLatin1String(preset.presetId))
            return preset;
    }
    return kOther;
}

} // namespace

QString providerIcon(const QString& presetId)
{
    return QString::fromLatin1(visualOf(presetId).icon);
}

QColor providerColor(const ThemeData& theme, const QString& presetId)
{
    const ColorScheme& scheme = theme.colorScheme;
    const StatusVisualTheme& status = statusVisualOf(theme);
    switch (visualOf(presetId).tint) {
    case ProviderTint::primary: return scheme.primary;
    case ProviderTint::info: return status.info;
    case ProviderTint::tertiary: return scheme.tertiary;
    case ProviderTint::danger: return status.error;
    case ProviderTint::warning: return status.warning;
    case ProviderTint::secondary: return scheme.secondary;
    case ProviderTint::success: return status.success;
    case ProviderTint::neutral: return status.neutral;
    }
    // Reached only by a value outside the enumerators; with no default label above, a compiler can
    // warn about a tint without a case.
    return status.neutral;
}

} // namespace tolvane
