#pragma once

#include "core/privacy/audio/audio_consent_feature.h"

#include <QCoro/QCoroTask>

class QWidget;

namespace tolvane {

class AudioConsentService;

// Asks for the feature's consent with the consent dialog when none is on record. False when the
// user declines or dismisses the dialog, or when `context` goes away before the answer.
QCoro::Task<bool> requestAudioConsent(QWidget* context, AudioConsentService& service,
                                      AudioConsentFeature feature);

}  // namespace tolvane
