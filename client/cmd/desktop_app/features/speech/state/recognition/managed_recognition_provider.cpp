/*
 * Builds the controller for a surface from the shared gateway and ties its disposal to the
 * container's.
 */
#include "features/speech/state/recognition/managed_recognition_provider.h"

#include "features/speech/data/common/speech_request_id.h"
#include "features/speech/data/recognition/managed_recognition_gateway_provider.h"

#include "core/state/ref.h"

namespace tolvane {

const NotifierProviderFamily<ManagedRecognitionController, ManagedRecognitionSurface> managedRecognitionProvider{
    "managedRecognitionProvider",
    [](Ref& ref, const ManagedRecognitionSurface&) {
        // The id function itself is handed over, uncalled, so the controller draws a fresh id for
        // each adopt and start request.
        auto controller = std::make_unique<ManagedRecognitionController>(
            ref.read(managedRecognitionGatewayProvider), newSpeechRequestId);
        ref.onDispose([raw = controller.get()] { raw->dispose(); });
        return controller;
    },
    {&managedRecognitionGatewayProvider}};

} // namespace tolvane
