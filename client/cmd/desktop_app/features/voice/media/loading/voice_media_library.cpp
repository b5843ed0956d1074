#include "features/voice/media/loading/voice_media_library.h"

#include "features/voice/domain/audio_endpoint_records.h"

#include "core/log/tagged_logger.h"
#include "core/platform/modules/feature_module.h"


#include <mutex>

namespace tolvane {

namespace {

const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("VoiceMediaLibrary"));
    return logger;
}

[[noreturn]] void unavailable(const QString& why)
{
    log().e(QStringLiteral("The voice media module cannot be used: ") + why);
    throw AudioEndpointException(AudioEndpointFailureKind::deviceUnavailable, QStringLiteral("本机语音组件不可用"));
}

} // namespace

const VoiceMediaFactory& loadVoiceMediaFactory()
{
    static std::mutex mutex;
    static const VoiceMediaFactory* loaded = nullptr;
    const std::lock_guard lock(mutex);
    if (loaded) {
        return *loaded;
    }
    // Never unloaded: its objects and GStreamer's threads live until the process ends. It takes
    // App's classes from the shared App, so a process with App linked in refuses it.
    const auto module = loadFeatureModule<VoiceMediaFactory>("libtolvane_voice_media.so", kVoiceMediaFactoryEntry,
        kVoiceMediaFactoryVersion, FeatureModuleLinks::sharedApp);
    if (const QString* why = std::get_if<QString>(&module)) {
        unavailable(*why);
    }
    const VoiceMediaFactory* factory = std::get<const VoiceMediaFactory*>(module);
    loaded = factory;
    return *loaded;
}

} // namespace tolvane
