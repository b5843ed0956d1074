#pragma once

// The automation keys of a consent card's three buttons.

#include <QString>

namespace tolvane::voice_production {

struct VoiceLanKeys {
    static QString approve(const QString& consentId) { return QStringLiteral("voice_lan_approve_") + consentId; }
    static QString always(const QString& consentId) { return QStringLiteral("voice_lan_always_") + consentId; }
    static QString local(const QString& consentId) { return QStringLiteral("voice_lan_local_") + consentId; }
};

} // namespace tolvane::voice_production
