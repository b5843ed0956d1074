#pragma once

// The voice production state, one per process and kept after the last screen closes, so a list or
// a choice survives leaving and reopening the workbench.
//
//   auto& projects = scope.read(projectListProvider);
//   launchGuarded(projects.load());
//   scope.read(selectedProjectIdProvider).setState(projectId);   // selectedProjectProvider follows
//
// Tests replace the service with voiceProductionServiceProvider.overrideWithValue(&service).

#include "features/voice_production/data/services/voice_production_grpc_service.h"
#include "features/voice_production/state/chapter_audio_notifier.h"
#include "features/voice_production/state/voice_production_list_notifiers.h"

#include "core/state/async_value_notifier.h"
#include "core/state/provider.h"

#include <optional>

namespace tolvane::voice_production {

using OptionalIdHolder = StateHolder<std::optional<QString>>;
using TextHolder = StateHolder<QString>;
using RoleListNotifier = AsyncValueNotifier<std::vector<RoleInfo>>;
using SelectedProjectNotifier = AsyncValueNotifier<std::optional<VoiceProductionProject>>;
using TtsCapabilitiesNotifier = AsyncValueNotifier<TTSCapabilities>;
using TtsModelsNotifier = AsyncValueNotifier<std::vector<TTSModelInfo>>;

extern const Provider<const VoiceProductionGrpcService*> voiceProductionServiceProvider;
// The model list comes from the synthesis service itself.
extern const Provider<const VoiceProductionSynthesisService*> voiceProductionSynthesisProvider;

extern const NotifierProvider<ProjectListNotifier> projectListProvider;
extern const NotifierProvider<ChapterListNotifier> chapterListProvider;
extern const NotifierProvider<LineListNotifier> lineListProvider;
// listRoles of the project, read on first use and again when a screen invalidates it.
extern const NotifierProviderFamily<RoleListNotifier, QString> roleListProvider;
extern const NotifierProvider<OptionalIdHolder> selectedProjectIdProvider;
extern const NotifierProvider<OptionalIdHolder> selectedChapterIdProvider;
// The project of selectedProjectIdProvider (none without a call while no id is chosen).
extern const NotifierProvider<SelectedProjectNotifier> selectedProjectProvider;
// Never an error: a failure reads as the empty catalogue.
extern const NotifierProvider<TtsCapabilitiesNotifier> ttsCapabilitiesProvider;
extern const NotifierProvider<TtsModelsNotifier> ttsModelsProvider;
extern const NotifierProvider<OptionalIdHolder> synthTaskIdProvider;
// Empty, or the id of a listed model that is not a voice clone.
extern const NotifierProvider<TextHolder> selectedTTSModelIdProvider;
extern const NotifierProvider<TextHolder> projectOutputLanguageProvider;

using AudioFilePlayerFactory = std::function<std::unique_ptr<AudioFilePlayer>()>;
// The Qt Multimedia player; tests put a fake in its place.
extern const Provider<AudioFilePlayerFactory> audioFilePlayerFactoryProvider;
// Whether a synthesised file may be read: on this desktop, whether it exists and is readable.
extern const Provider<FileAccessCheck> voiceFileAccessProvider;
// The chapter editor's playback, while the editor and its line tiles watch it: it goes on the turn
// after the editor closes, which stops playback.
extern const NotifierProvider<ChapterAudioNotifier> chapterAudioProvider;

} // namespace tolvane::voice_production
