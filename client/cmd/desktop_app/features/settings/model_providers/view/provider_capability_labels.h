#pragma once

// How each provider capability, backend type and health is shown: titles (translation keys),
// short labels, colours and Material Icons glyphs.

#include "features/model_providers/data/provider_detail.h"

#include <QColor>
#include <QList>
#include <QString>

namespace tolvane {

struct ThemeData;

// The page's fixed order: LLM, text embedding, image embedding, VLM, rerank, ASR, TTS,
// translation, realtime speech to speech.
const QList<ProviderCapability>& providerCategoryOrder();

QString providerCapabilityTitleKey(ProviderCapability capability);
QString providerCapabilityTitle(ProviderCapability capability);
// "LLM", "Embed", "翻译" ...
QString providerCapabilityShortLabel(ProviderCapability capability);
QString providerCapabilityGlyph(ProviderCapability capability);
QColor providerCapabilityColor(const ThemeData& theme, ProviderCapability capability);
// The enumeration member's name ("textEmbedding"), for automation keys.
QString providerCapabilityName(ProviderCapability capability);

QString providerBackendGlyph(int backendType);
QColor providerBackendColor(const ThemeData& theme, int backendType);

struct ProviderHealth {
    QColor color;
    QString labelKey;
};
ProviderHealth providerHealth(const ThemeData& theme, const ProviderDetail& provider);

} // namespace tolvane
