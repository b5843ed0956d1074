/*
 * Supplies the default analysis settings, where only the profile id differs from the struct's own
 * initializers, and the label of each mode.
 */
#include "features/knowledge/domain/analysis_engine_config.h"

namespace tolvane {

AnalysisEngineConfig AnalysisEngineConfig::defaults()
{
    AnalysisEngineConfig config;
    config.analysisProfileId = QStringLiteral("spacy:default");
    return config;
}

QString AnalysisEngineConfig::displayName() const
{
    // spaCy leaves the switch for the final return, which also covers a value outside the enum.
    switch (mode) {
    case AnalysisEngineMode::disabled:
        return QStringLiteral("关闭增强分析");
    case AnalysisEngineMode::ai:
        return QStringLiteral("AI 模型抽取");
    case AnalysisEngineMode::spacy:
        break;
    }
    return QStringLiteral("spaCy 规则分析");
}

} // namespace tolvane
