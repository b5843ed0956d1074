#include "features/ocr/state/ocr_model_preparation_controller.h"

namespace tolvane {

OCRModelPreparationController::OCRModelPreparationController(std::shared_ptr<const BuiltinModelsService> models)
    : BuiltinModelPreparationController(std::move(models),
          {.modelId = QString::fromLatin1(kModelId),
              .name = QStringLiteral("OCR"),
              .logTag = QStringLiteral("OCRModelPreparation"),
              .checkFailedLog = QStringLiteral("内置 OCR 模型检查失败: "),
              .prepareFailedLog = QStringLiteral("内置 OCR 模型准备失败: ")})
{
}

}  // namespace tolvane
