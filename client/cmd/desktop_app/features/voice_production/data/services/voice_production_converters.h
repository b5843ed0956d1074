#pragma once

// The protocol's records as the screens see them. A missing message converts as the empty one.

#include "features/voice_production/domain/models/voice_production_project.h"
#include "features/voice_production/domain/models/dialogue_line.h"
#include "features/voice_production/domain/models/role_info.h"
#include "features/voice_production/domain/models/tts_capabilities.h"
#include "features/voice_production/domain/models/voice_production_chapter.h"

#include "brivanta/facade/speech/speech_tts.pb.h"
#include "brivanta/facade/voice_production/voice_production_editor.pb.h"

namespace tolvane::voice_production {

namespace vp = brivanta::facade::voice_production;

VoiceProductionProject toProject(const vp::VoiceProject& message);
VoiceProductionChapter toChapter(const vp::Chapter& message);
DialogueLine toLine(const vp::DialogueLine& message);
RoleInfo toRole(const vp::RoleInfo& message);
TTSModelInfo toModel(const brivanta::facade::speech::TTSModelInfo& message);
// Voices in reply order; every language of any voice once, sorted by code.
TTSCapabilities toCapabilities(const brivanta::facade::speech::GetTTSCapabilitiesResponse& reply);

} // namespace tolvane::voice_production
