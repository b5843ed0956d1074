/*
 * Forwards to tr, giving the state holders one entry point for their texts.
 */
#include "features/environment/presentation/environment_provider_i18n.h"

namespace tolvane {

QString environmentProviderText(const QString& key, const QString& fallback, const TrArgs& args)
{
    return tr(key, fallback, args);
}

} // namespace tolvane
