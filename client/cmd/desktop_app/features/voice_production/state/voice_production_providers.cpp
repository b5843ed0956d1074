/*
 * Builds the services, list notifiers, selections and playback of voice production and declares
 * which provider each depends on. The project, chapter and line lists start without a read, and a
 * screen calls their load(); roles, the selected project and the TTS catalogues start reading as
 * they are created. The selected project follows the selected id, and the chapter player gets its
 * audio backend and file check from providers that can be replaced.
 */
#include "features/voice_production/state/voice_production_providers.h"

#include "core/audio_playback/qt_audio_file_player.h"
#include "core/state/ref.h"

#include <QFileInfo>

namespace tolvane::voice_production {

namespace {
// Awaits the task inside the try, so a failure during the call becomes a default-constructed T;
// the caller can't tell it from a truly empty answer.
template <class T>
QCoro::Task<T> orEmpty(QCoro::Task<T> task)
{
    try {
        co_return co_await std::move(task);
    } catch (...) {
        co_return T{};
    }
}

// Wraps the project in an optional, the type the notifier loads. The id is taken by value, so it
// outlives the provider callback that started the call; a failure passes on to load().
QCoro::Task<std::optional<VoiceProductionProject>> projectOf(const VoiceProductionGrpcService* service, QString id)
{
    co_return co_await service->getProject(std::move(id));
}
} // namespace

const Provider<const VoiceProductionGrpcService*> voiceProductionServiceProvider{
    "voiceProductionServiceProvider", [](Ref&) { return &VoiceProductionGrpcService::instance(); }};

const Provider<const VoiceProductionSynthesisService*> voiceProductionSynthesisProvider{
    "voiceProductionSynthesisProvider", [](Ref&) { return &VoiceProductionSynthesisService::instance(); }};

// The notifier keeps a reference to the service, not a copy, so a service put in by an override
// must outlive it. The chapter and line lists do the same.
const NotifierProvider<ProjectListNotifier> projectListProvider{"projectListProvider",
    [](Ref& ref) { return std::make_unique<ProjectListNotifier>(*ref.read(voiceProductionServiceProvider)); },
    {&voiceProductionServiceProvider}};

const NotifierProvider<ChapterListNotifier> chapterListProvider{"chapterListProvider",
    [](Ref& ref) { return std::make_unique<ChapterListNotifier>(*ref.read(voiceProductionServiceProvider)); },
    {&voiceProductionServiceProvider}};

const NotifierProvider<LineListNotifier> lineListProvider{"lineListProvider",
    [](Ref& ref) { return std::make_unique<LineListNotifier>(*ref.read(voiceProductionServiceProvider)); },
    {&voiceProductionServiceProvider}};

// One notifier per project id, each with its own read, so switching projects doesn't replace
// another project's roles.
const NotifierProviderFamily<RoleListNotifier, QString> roleListProvider{"roleListProvider",
    [](Ref& ref, const QString& projectId) {
        auto notifier = std::make_unique<RoleListNotifier>();
        notifier->load(ref.read(voiceProductionServiceProvider)->listRoles(projectId));
        return notifier;
    },
    {&voiceProductionServiceProvider}};

const NotifierProvider<OptionalIdHolder> selectedProjectIdProvider{
    "selectedProjectIdProvider", [](Ref&) { return std::make_unique<OptionalIdHolder>(); }};

const NotifierProvider<OptionalIdHolder> selectedChapterIdProvider{
    "selectedChapterIdProvider", [](Ref&) { return std::make_unique<OptionalIdHolder>(); }};

const NotifierProvider<SelectedProjectNotifier> selectedProjectProvider{"selectedProjectProvider",
    [](Ref& ref) {
        // Watched, not read: choosing another id builds a new notifier, so the project of the
        // former id isn't shown as the new one.
        const auto id = ref.watch(selectedProjectIdProvider);
        auto notifier = std::make_unique<SelectedProjectNotifier>();
        if (!id) {
            // Gives load() a task that is already finished with no project, so an empty selection
            // takes the same path as a real one. The lambda captures nothing, so its coroutine
            // doesn't depend on the temporary closure.
            notifier->load([]() -> QCoro::Task<std::optional<VoiceProductionProject>> { co_return std::nullopt; }());
        } else {
            notifier->load(projectOf(ref.read(voiceProductionServiceProvider), *id));
        }
        return notifier;
    },
    {&voiceProductionServiceProvider, &selectedProjectIdProvider}};

const NotifierProvider<TtsCapabilitiesNotifier> ttsCapabilitiesProvider{"ttsCapabilitiesProvider",
    [](Ref& ref) {
        auto notifier = std::make_unique<TtsCapabilitiesNotifier>();
        notifier->load(orEmpty(ref.read(voiceProductionServiceProvider)->getTTSCapabilities()));
        return notifier;
    },
    {&voiceProductionServiceProvider}};

const NotifierProvider<TtsModelsNotifier> ttsModelsProvider{"ttsModelsProvider",
    [](Ref& ref) {
        auto notifier = std::make_unique<TtsModelsNotifier>();
        notifier->load(orEmpty(ref.read(voiceProductionSynthesisProvider)->getTTSModels()));
        return notifier;
    },
    {&voiceProductionSynthesisProvider}};

const NotifierProvider<OptionalIdHolder> synthTaskIdProvider{
    "synthTaskIdProvider", [](Ref&) { return std::make_unique<OptionalIdHolder>(); }};

const NotifierProvider<TextHolder> selectedTTSModelIdProvider{
    "selectedTTSModelIdProvider", [](Ref&) { return std::make_unique<TextHolder>(); }};

const NotifierProvider<TextHolder> projectOutputLanguageProvider{
    "projectOutputLanguageProvider", [](Ref&) { return std::make_unique<TextHolder>(); }};

// Hands out a factory and not a player, because each ChapterAudioNotifier owns its player and
// needs a new one.
const Provider<AudioFilePlayerFactory> audioFilePlayerFactoryProvider{"audioFilePlayerFactoryProvider",
    [](Ref&) -> AudioFilePlayerFactory { return [] { return std::make_unique<QtAudioFilePlayer>(); }; }};

const Provider<FileAccessCheck> voiceFileAccessProvider{"voiceFileAccessProvider", [](Ref&) -> FileAccessCheck {
    return [](QString path) -> QCoro::Task<bool> {
        // Looked up at each call, so a file removed after synthesis is refused. A folder fails
        // isFile() even when it is readable.
        const QFileInfo file(path);
        co_return file.isFile() && file.isReadable();
    };
}};

const NotifierProvider<ChapterAudioNotifier> chapterAudioProvider{"chapterAudioProvider",
    [](Ref& ref) {
        return std::make_unique<ChapterAudioNotifier>(ref.read(audioFilePlayerFactoryProvider)(),
            ref.read(voiceFileAccessProvider));
    },
    {&audioFilePlayerFactoryProvider, &voiceFileAccessProvider}, ProviderLife::whileWatched};

} // namespace tolvane::voice_production
