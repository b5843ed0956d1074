/*
 * Turns an engine id into UI text through a small table of translation keys; the enum overload
 * first becomes id text, so both overloads share one lookup.
 */
#include "features/plugin_settings/image/ocr_engine_labels.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"

#include <array>

namespace tolvane {

namespace {

struct EngineLabel {
    const char* id;
    const char* key;
};

constexpr std::array kLabels{
    EngineLabel{"auto", "plugin_manager.image.engine_auto"},
    EngineLabel{"paddle_server", "plugin_manager.image.engine_paddle_server"},
    EngineLabel{"paddle_mobile", "plugin_manager.image.engine_paddle_mobile"},
};

} // namespace

QString ocrEngineLabel(const QString& engineId)
{
    // Whitespace alone counts as empty, so "  " reads as "auto". The trimmed id is also what the
    // unknown wording shows.
    const QString id = engineId.trimmed().isEmpty() ? QStringLiteral("auto") : engineId.trimmed();
    for (const EngineLabel& label : kLabels) {
        if (id == QLatin1String(label.id)) {
            return t(label.key);
        }
    }
    return tolvane::tr(QStringLiteral("plugin_manager.image.engine_unknown"), std::nullopt, {{QStringLiteral("id"), id}});
}

QString ocrEngineLabel(OcrEngineChoice engine)
{
    return ocrEngineLabel(ocrEngineText(engine));
}

} // namespace tolvane
