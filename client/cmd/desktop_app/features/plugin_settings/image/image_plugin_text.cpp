#include "features/plugin_settings/image/image_plugin_text.h"

namespace tolvane {

QString imagePluginText(const char* name, const TrArgs& args)
{
    return tr(QStringLiteral("plugin_manager.image.") + QLatin1String(name), std::nullopt, args);
}

} // namespace tolvane
