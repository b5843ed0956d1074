/*
 * Ties a dialog to the profile read at construction, so later results can be checked against it.
 */
#include "features/knowledge/presentation/files/kb_profile_bound_dialog.h"

#include "core/state/provider_container.h"

namespace tolvane {

KBProfileBoundDialog::KBProfileBoundDialog(QWidget* parent, ResponsiveDialogSettings settings, ProviderContainer& scope)
    : ResponsiveDialog(parent, std::move(settings)), scope_(scope), kept_(scope.read(profileIdentityScopeProvider))
{
}

void KBProfileBoundDialog::showEvent(QShowEvent* event)
{
    ResponsiveDialog::showEvent(event);
    if (started_)
        return;
    // Set before the read, so a nested show cannot start a second.
    started_ = true;
    startFirstRead();
}

bool KBProfileBoundDialog::isCurrent() const
{
    // Without a kept profile this is false.
    return isVisible() && kept_ && scope_.read(profileIdentityScopeProvider) == kept_;
}

} // namespace tolvane
