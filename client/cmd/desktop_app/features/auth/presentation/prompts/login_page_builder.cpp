/*
 * Provides the default builder, which makes a new LoginPage on each call and hands it the success
 * callback by move.
 */
#include "features/auth/presentation/prompts/login_page_builder.h"

#include "features/auth/presentation/login/login_page.h"

namespace tolvane {

const Provider<LoginPageBuilder> loginPageBuilderProvider{
    "loginPageBuilderProvider", [](Ref&) {
        return LoginPageBuilder{[](ProviderContainer& scope, std::function<void()> onLoginSuccess) -> QWidget* {
            return new LoginPage(scope, std::move(onLoginSuccess));
        }};
    }};

}  // namespace tolvane
