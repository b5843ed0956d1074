/*
 * Builds the shared facade on first use from the shared project, editor and synthesis services, to
 * which it then keeps references.
 */
#include "features/voice_production/data/services/voice_production_grpc_service.h"

namespace tolvane::voice_production {

VoiceProductionGrpcService& VoiceProductionGrpcService::instance()
{
    static VoiceProductionGrpcService service(VoiceProductionProjectService::instance(),
        VoiceProductionEditorService::instance(), VoiceProductionSynthesisService::instance());
    return service;
}

} // namespace tolvane::voice_production
