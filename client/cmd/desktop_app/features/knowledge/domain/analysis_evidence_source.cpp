/*
 * Derives what is displayed about an extraction's origin from its raw fields, without changing
 * them.
 */
#include "features/knowledge/domain/analysis_evidence_source.h"

#include "core/i18n/tr.h"

namespace tolvane {

bool AnalysisEvidenceSource::isEmpty() const
{
    return sourceChannel.isEmpty() && sourceLabel.isEmpty() && engine.isEmpty() && provider.isEmpty()
        && modelId.isEmpty() && modelName.isEmpty() && analysisAssetFingerprint.isEmpty() && extractor.isEmpty();
}

// A label that came with the source wins over the channel. An unknown channel, including "LAN" in
// capitals, gives an empty string.
QString AnalysisEvidenceSource::displaySourceLabel() const
{
    if (!sourceLabel.isEmpty())
        return sourceLabel;
    if (sourceChannel == QLatin1String("lan"))
        return tr(QStringLiteral("kb.analysis.source.lan"), QStringLiteral("局域网共享设备复用"));
    if (sourceChannel == QLatin1String("p2p"))
        return tr(QStringLiteral("kb.analysis.source.p2p"), QStringLiteral("Quelta共享网络设备复用"));
    if (sourceChannel == QLatin1String("local"))
        return tr(QStringLiteral("kb.analysis.source.local"), QStringLiteral("本机计算"));
    return {};
}

// Provider "p" with model id "m1" and no name gives "p / m1". With only one side known it stands
// alone, without the separator; with neither the result is empty.
QString AnalysisEvidenceSource::displayModel() const
{
    const QString model = modelName.isEmpty() ? modelId : modelName;
    if (!provider.isEmpty() && !model.isEmpty())
        return provider + QStringLiteral(" / ") + model;
    return provider.isEmpty() ? model : provider;
}

} // namespace tolvane
