#pragma once

// The model settings of a knowledge base: language model (read only), embedding and OCR.
//
//   OCRConfig ocr{.type = OCRType::vlm, .vlmConfig = VLMOCRConfig{.providerId = "vision-1"}};

#include "features/knowledge/domain/kb_enums.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

struct LLMConfig {
    QString providerId;
    bool operator==(const LLMConfig&) const = default;
};

struct EmbeddingConfig {
    QString providerId;
    // Reported by the node agent, never sent back.
    int dimension = 0;
    bool operator==(const EmbeddingConfig&) const = default;
};

struct VLMOCRConfig {
    QString providerId;
    bool operator==(const VLMOCRConfig&) const = default;
};

// Carried on the wire as PaddleOCRConfig.
struct LocalOCRConfig {
    QString serviceUrl;
    bool enableGpu = false;
    bool enableTableRecognition = false;
    bool enableLayoutAnalysis = false;
    bool operator==(const LocalOCRConfig&) const = default;
};

struct OCRConfig {
    OCRType type = OCRType::unspecified;
    QStringList languages;
    std::optional<LocalOCRConfig> localConfig;
    std::optional<VLMOCRConfig> vlmConfig;
    bool operator==(const OCRConfig&) const = default;
};

} // namespace tolvane
