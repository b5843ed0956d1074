/*
 * Assembles the settings from compile-time constants, so another release root or version takes a
 * new build.
 */
#include "core/client_update/client_update_config.h"

#include "core/update/component_versions.h"

#ifndef TOLVANE_RELEASE_BASE_URL
// A definition from the build must include the quotes, because QStringLiteral accepts only a
// string literal.
#define TOLVANE_RELEASE_BASE_URL ""
#endif

namespace tolvane {

ClientUpdateConfig ClientUpdateConfig::fromBuild()
{
    return ClientUpdateConfig{QStringLiteral(TOLVANE_RELEASE_BASE_URL), QStringLiteral("stable"),
                              QString::fromLatin1(kUiVersion)};
}

}  // namespace tolvane
