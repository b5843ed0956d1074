#pragma once

// One waiting consent request: the device, the model, what the batch holds, the notices and the
// three decisions. Enablement is judged with the time read when the card is built.

#include "features/voice_production/domain/lan/voice_lan_rules.h"

#include <QFrame>

#include <functional>

namespace tolvane::voice_production {

class VoiceLanConsentCard : public QFrame {
    Q_OBJECT
public:
    using Decide = std::function<void(brivanta::facade::voice_production::VoiceLANConsentDecision)>;
    VoiceLanConsentCard(const VoiceLanEntry& entry, bool busy, qint64 nowUnixMs, Decide decide, QWidget* parent = nullptr);
};

} // namespace tolvane::voice_production
