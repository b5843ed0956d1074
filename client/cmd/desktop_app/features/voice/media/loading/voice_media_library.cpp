#include "features/voice/media/loading/voice_media_library.h"

#include "features/voice/media/audio_endpoint_records.h"

#include "core/log/tagged_logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <mutex>

namespace tolvane {

namespace {

const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("VoiceMediaLibrary"));
    return logger;
}

const char* const kModuleFile = "libtolvane_voice_media.so";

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
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kModuleFile));
    // Never unloaded: its objects and GStreamer's threads live until the process ends.
    QLibrary module(path);
    module.setLoadHints(QLibrary::PreventUnloadHint);
    if (!module.load()) {
        unavailable(module.errorString().replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }
    const auto entry = reinterpret_cast<TolvaneVoiceMediaFactoryEntry>(module.resolve(kVoiceMediaFactoryEntry));
    if (!entry) {
        unavailable(QStringLiteral("no entry ") + QLatin1String(kVoiceMediaFactoryEntry));
    }
    const VoiceMediaFactory* factory = entry();
    if (!factory || factory->version != kVoiceMediaFactoryVersion) {
        unavailable(QStringLiteral("another factory version"));
    }
    loaded = factory;
    return *loaded;
}

} // namespace tolvane
