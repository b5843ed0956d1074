#pragma once

// What the sign-in dialog shows: the login page, built for a scope with the callback it runs after
// a successful sign-in. Tests override it with a page of their own.
//
//   QWidget* page = scope.read(loginPageBuilderProvider)(scope, [dialog] { dialog->finishWith(true); });

#include "core/state/provider.h"

#include <functional>

class QWidget;

namespace tolvane {

class ProviderContainer;

using LoginPageBuilder = std::function<QWidget*(ProviderContainer& scope, std::function<void()> onLoginSuccess)>;

// The login page by default.
extern const Provider<LoginPageBuilder> loginPageBuilderProvider;

}  // namespace tolvane
