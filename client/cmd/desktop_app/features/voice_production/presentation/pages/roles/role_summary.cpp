/*
 * Turns roles, voices and numbers into the counts, groups and short texts the role screens show,
 * keeping nothing between calls.
 */
#include "features/voice_production/presentation/pages/roles/role_summary.h"

#include "core/i18n/tr.h"

namespace tolvane::voice_production {

RoleStats roleStats(const std::vector<RoleInfo>& roles)
{
    RoleStats stats;
    stats.roles = static_cast<int>(roles.size());
    for (const auto& role : roles) {
        stats.lines += role.lineCount;
        stats.voiced += role.voiceId.isEmpty() ? 0 : 1;
    }
    return stats;
}

QString clippedChipText(const QString& text, int max)
{
    // Counts UTF-16 units, and the ellipsis comes on top of `max`: with 20, a text of 21 becomes
    // 20 plus "…".
    return text.size() > max ? text.left(max) + QStringLiteral("…") : text;
}

QString avatarLetter(const QString& name, bool upper)
{
    if (name.isEmpty()) {
        return QStringLiteral("?");
    }
    // A character outside the basic plane is two code units; keep it whole.
    const QString first = name.left(name.at(0).isHighSurrogate() ? 2 : 1);
    return upper ? first.toUpper() : first;
}

VoiceSections voiceSections(const std::vector<TTSVoiceInfo>& voices)
{
    VoiceSections sections;
    for (const auto& voice : voices) {
        // The match is exact and case-sensitive, so "Female" would land in the other section.
        if (voice.gender == QStringLiteral("female")) {
            sections.female.push_back(voice);
        } else if (voice.gender == QStringLiteral("male")) {
            sections.male.push_back(voice);
        } else {
            sections.other.push_back(voice);
        }
    }
    return sections;
}

QString speakingValueText(double value)
{
    // Only an exact 0 reads as the default; 1.5 gives "1.50".
    return value == 0 ? tolvane::tr(QStringLiteral("novel.speaking_default"), QStringLiteral("默认")) : QString::number(value, 'f', 2);
}

} // namespace tolvane::voice_production
