#pragma once

class QWidget;

namespace tolvane {

class ProviderContainer;

// Registers the account screens the routes show ("/auth/required", "/settings/profile").
void registerAuthScreens(ProviderContainer& scope);
// The layer around every routed screen: asks for sign-in again when the node agent refuses a call.
QWidget* wrapInAuthRequiredListener(QWidget* content, ProviderContainer& scope);

}  // namespace tolvane
