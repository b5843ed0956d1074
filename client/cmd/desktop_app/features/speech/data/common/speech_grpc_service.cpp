/*
 * Logs refused replies and events under one shared tag, with the concrete service's name in front.
 */
#include "features/speech/data/common/speech_grpc_service.h"

#include "core/log/tagged_logger.h"

namespace tolvane {

namespace {
const TaggedLogger logger(QStringLiteral("SpeechFacade"));
}

void SpeechGrpcService::logRefusal(const SpeechProtocolError& refusal) const
{
    logger.w(serviceName() + QStringLiteral(": ") + refusal.message());
}

} // namespace tolvane
