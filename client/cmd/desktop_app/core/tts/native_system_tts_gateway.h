#pragma once

// The system's own voices through the host's speech channel: which voices exist, and a text
// rendered into an audio file that the quick speech panel then plays.
//
//   NativeSystemTtsGateway gateway(MethodChannel(registry, kSystemTtsChannel));
//   const SystemTtsCapabilities capabilities = co_await gateway.inspect();   // never fails on the channel
//   const QString wav = co_await gateway.synthesizeToFile(path, text, voice, 0.5, 1.0);

#include "core/platform/method_channel.h"
#include "core/tts/system_tts_voice.h"

#include <QCoro/QCoroTask>

namespace tolvane {

class NativeSystemTtsGateway {
public:
    explicit NativeSystemTtsGateway(MethodChannel channel);

    // A missing or failing host side makes system speech look unavailable.
    QCoro::Task<SystemTtsCapabilities> inspect();
    // The path of the written audio file. Throws the channel's PlatformError, or StateError
    // "系统 TTS 未返回音频文件" for any reply but a non-empty text.
    QCoro::Task<QString> synthesizeToFile(QString outputPath, QString text, SystemTtsVoice voice, double rate,
                                          double pitch);

private:
    static SystemTtsVoice decodeVoice(const QVariantMap& map);

    MethodChannel m_channel;
};

}  // namespace tolvane
