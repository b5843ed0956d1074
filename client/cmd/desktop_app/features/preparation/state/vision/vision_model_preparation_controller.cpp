/*
 * Binds the shared built-in model preparation to the image-text model by handing the base class a
 * filled-in set of rules, and turns phases into names.
 */
#include "features/preparation/state/vision/vision_model_preparation_controller.h"

namespace tolvane {

QString visionModelPreparationPhaseName(VisionModelPreparationPhase phase)
{
    // Indexed by the enum's numeric value, so the order must match BuiltinModelPreparationPhase:
    // `ready` is 4 and gives "VisionModelPreparationPhase.ready".
    static const char* names[] = {"checking", "missing", "preparing", "cancelling", "ready", "failed", "cancelled"};
    return QStringLiteral("VisionModelPreparationPhase.") + QLatin1String(names[int(phase)]);
}

VisionModelPreparationController::VisionModelPreparationController(std::shared_ptr<const BuiltinModelsService> models)
    : BuiltinModelPreparationController(std::move(models),
          {.modelId = QString::fromLatin1(kModelId),
              .name = QStringLiteral("Vision"),
              .logTag = QStringLiteral("VisionModelPreparation"),
              .checkFailedLog = QStringLiteral("图文模型检查失败: "),
              .prepareFailedLog = QStringLiteral("图文模型准备失败: "),
              .kind = BuiltinModelKind::imageTextEmbedding,
              .keepsModel = true,
              .checksFileState = true,
              .cancelledCallCancels = true})
{
}

} // namespace tolvane
