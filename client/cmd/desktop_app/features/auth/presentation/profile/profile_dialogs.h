#pragma once

// The profile page's three account dialogs. Each checks its form (failures shown as errors, the
// dialog staying open), runs its AuthNotifier action, closes whatever the outcome and shows it.
//
//   openDeleteAccountDialog(page, scope, [page] { page->leave(); });

#include <functional>

class QWidget;

namespace tolvane {

class ProfileFormDialog;
class ProviderContainer;

ProfileFormDialog* openRealNameVerifyDialog(QWidget* context, ProviderContainer& scope);
ProfileFormDialog* openChangePasswordDialog(QWidget* context, ProviderContainer& scope);
// `onDeleted` runs after a successful deletion, right after the dialog closed.
ProfileFormDialog* openDeleteAccountDialog(QWidget* context, ProviderContainer& scope, std::function<void()> onDeleted);

}  // namespace tolvane
