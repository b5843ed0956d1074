/*
 * Normalises and checks the persona fields. The two steps are separate: validate() reports
 * untrimmed text instead of mending it, and a normalised draft can still fail for its length, a
 * control character or an empty name.
 */
#include "core/identity/persona_draft.h"

#include "core/identity/identity_text_rules.h"

namespace tolvane {

namespace {

bool isTrimmed(const QString& text)
{
    return text == text.trimmed();
}

} // namespace

QString personaPresetName(PersonaPreset preset)
{
    switch (preset) {
    case PersonaPreset::professional: return QStringLiteral("professional");
    case PersonaPreset::warm: return QStringLiteral("warm");
    case PersonaPreset::concise: return QStringLiteral("concise");
    }
    return QStringLiteral("professional");
}

PersonaDraft PersonaDraft::normalized() const
{
    return {preferredUserAddress.trimmed(), assistantName.trimmed(), preset, normalizedMultiLine(customInstructions)};
}

// Fields are tested in a fixed order and the first bad one is returned, so with a bad address and
// an empty name only "preferred_user_address" is reported. An empty address or empty instructions
// are valid.
QString PersonaDraft::validate() const
{
    if (!isTrimmed(preferredUserAddress) || !isSingleLineText(preferredUserAddress, kMaxSingleLineBytes)) {
        return QStringLiteral("preferred_user_address");
    }
    if (assistantName.isEmpty() || !isTrimmed(assistantName)
        || !isSingleLineText(assistantName, kMaxSingleLineBytes)) {
        return QStringLiteral("assistant_name");
    }
    if (!isTrimmed(customInstructions) || !isMultiLineText(customInstructions, kMaxInstructionsBytes)) {
        return QStringLiteral("custom_instructions");
    }
    return {};
}

} // namespace tolvane
