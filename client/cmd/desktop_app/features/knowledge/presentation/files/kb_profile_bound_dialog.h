#pragma once

// A knowledge-base dialog whose reads belong to the profile it opened with: it keeps that profile,
// starts its first read the first time it is shown, and counts as current only while it is
// visible and that profile is still the signed-in one.
//
//   class KBFileDetailDialog : public KBProfileBoundDialog { ... void startFirstRead() override; };

#include "core/identity/scope/profile_identity_scope.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <optional>

namespace tolvane {

class ProviderContainer;

class KBProfileBoundDialog : public ResponsiveDialog {
protected:
    KBProfileBoundDialog(QWidget* parent, ResponsiveDialogSettings settings, ProviderContainer& scope);

    void showEvent(QShowEvent* event) override;
    // Runs once, from the first show.
    virtual void startFirstRead() = 0;
    bool isCurrent() const;

    ProviderContainer& scope_;
    std::optional<ProfileIdentityScope> kept_;

private:
    bool started_ = false;
};

} // namespace tolvane
