/*
 * Gives the auth presentation tests a signed-in or guest state without a real server or login
 * form. PromptFixture puts a scripted auth service and a small login page into a provider scope. A
 * test changes the service's status, has the scope reload it and then pumps events until the
 * providers have caught up; signIn() does all three. Widgets built on the scope must be destroyed
 * before the fixture, so tests declare their windows after it.
 */
#pragma once

// A scope with scripted account operations, a storage set-up readiness set by the test, and a
// login page that signs in when its one button is pressed.

#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "features/auth/data/auth_service_provider.h"
#include "features/auth/presentation/prompts/login_page_builder.h"
#include "features/auth/state/auth_notifier.h"
#include "features/auth/state/auth_status_loader.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_auth/scripted_auth_service.h"
#include "testing/fake_node_agent/pump_until.h"

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace tolvane::test {

// One pass may queue further events, so ten are made. Objects marked with deleteLater() are then
// removed by an explicit call, because processEvents() alone does not reliably delete them.
inline void settle()
{
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline AuthStatus signedInStatus()
{
    AuthStatus status;
    status.isLoggedIn = true;
    status.email = QStringLiteral("ada@tolvane.test");
    status.displayName = QStringLiteral("Ada");
    status.activeProfileId = QStringLiteral("p1");
    status.profileRuntimeState = ProfileRuntimeState::ready;
    status.profileGeneration = 1;
    status.validCertCount = 2;
    return status;
}

// The login page factory captures this, so a fixture must stay where it was built and must not be
// copied or moved. The service is declared before the scope because the scope's overrides use it.
struct PromptFixture {
    std::shared_ptr<ScriptedAuthService> auth = std::make_shared<ScriptedAuthService>();
    int loginPagesBuilt = 0;
    ProviderContainer scope{{
        authServiceProvider.overrideWithValue(auth),
        authStatusProviderOverride(),
        loginPageBuilderProvider.overrideWithValue(LoginPageBuilder(
            [this](ProviderContainer& inScope, std::function<void()> onLoginSuccess) -> QWidget* {
                ++loginPagesBuilt;
                auto* page = new QWidget;
                auto* column = new QVBoxLayout(page);
                auto* submit = new QPushButton(QStringLiteral("sign in"));
                submit->setObjectName(QStringLiteral("fake_login_submit"));
                column->addWidget(submit);
                ProviderContainer* container = &inScope;
                QObject::connect(submit, &QPushButton::clicked, page, [container, onLoginSuccess] {
                    // The handler waits for the login to finish, so by the time click() returns
                    // the success callback has run or the login has failed.
                    const bool ok = testing::waitForTask(
                        container->read(authNotifierProvider).login({}, {}, QStringLiteral("ada@tolvane.test"),
                                                                    QStringLiteral("00")));
                    if (ok) {
                        onLoginSuccess();
                    }
                });
                return page;
            })),
    }};

    void setStorageReady(bool ready) { scope.read(storageSetupReadyProvider).set(ready); }
    void signIn()
    {
        // The status has to be set before the reload that picks it up. The wait then makes sure
        // that callers continue with the login visible to the providers.
        auth->status = signedInStatus();
        scope.read(authStatusProvider).reload();
        EXPECT_TRUE(pumpUntil([this] { return scope.read(isLoggedInProvider); }));
    }
};

}  // namespace tolvane::test
