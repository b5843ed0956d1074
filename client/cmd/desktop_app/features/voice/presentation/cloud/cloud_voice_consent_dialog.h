#pragma once

// The consent every cloud voice start asks for: the third-party model, what goes to it (the live
// microphone audio, and when announced the thread's text and approved tool results), who bills,
// the session limits and the tool policy. Closing it without a button is a decline.
//
//   const bool accepted = co_await confirmCloudVoice(window, challenge);

#include "brivanta/facade/speech/voice_cloud_types.pb.h"

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace tolvane {

class ResponsiveDialog;

// Builds and opens the dialog; its `answered` carries true only for the accept button.
ResponsiveDialog* openCloudVoiceConsent(QWidget* parent, const brivanta::facade::speech::VoiceCloudConsentChallenge& challenge);
QCoro::Task<bool> confirmCloudVoice(QWidget* parent, brivanta::facade::speech::VoiceCloudConsentChallenge challenge);

// "本次会话最多 {minutes} 分钟…" with the minutes as a real number (30 minutes read "30.0").
QString cloudVoiceLimitsText(const brivanta::facade::speech::VoiceCloudSessionLimits& limits);

} // namespace tolvane
