#pragma once

// The editable persona of the assistant: how it addresses the user, its name, its speaking
// style and free instructions. Drafts are normalised before they are sent, so the node agent
// hands back normalised values and a draft read from it must validate as received.
//
//   PersonaDraft draft = PersonaDraft{address, name, PersonaPreset::warm, instructions}.normalized();
//   if (const QString key = draft.validate(); !key.isEmpty()) focusField(key);

#include <QString>

#include <array>

namespace tolvane {

// In display order.
enum class PersonaPreset { professional, warm, concise };

inline constexpr std::array kPersonaPresets{PersonaPreset::professional, PersonaPreset::warm, PersonaPreset::concise};

// "professional", "warm", "concise": the suffix of the preset's keys.
QString personaPresetName(PersonaPreset preset);

struct PersonaDraft {
    QString preferredUserAddress;
    QString assistantName;
    PersonaPreset preset = PersonaPreset::professional;
    QString customInstructions;

    static constexpr qsizetype kMaxSingleLineBytes = 128;
    static constexpr qsizetype kMaxInstructionsBytes = 4096;

    // Address and name trimmed; line ends of the instructions unified to LF, then trimmed.
    PersonaDraft normalized() const;
    // Empty for a valid draft, else the key of the first offending field: "preferred_user_address",
    // "assistant_name" or "custom_instructions". Checks the draft as given.
    QString validate() const;

    bool operator==(const PersonaDraft&) const = default;
};

} // namespace tolvane
