/*
 * Gives sign-in view tests a provider scope whose account calls are recorded and whose sign-in
 * stays pending until the test resolves it. SetUp loads the Chinese table, so the tests can
 * compare shown texts with Chinese literals. A test drives the widgets with find, click and type,
 * then reads the recorded calls from `service` or sets `held.answer`, which is null until a
 * sign-in has started.
 */
#pragma once

// A scope with the account operations scripted in process and a sign-in the test finishes by
// hand, the Chinese tables loaded, and helpers to find and drive widgets by their keys.

#include "core/i18n/i18n_service.h"
#include "core/state/provider_container.h"
#include "features/auth/data/auth_login_gateway.h"
#include "features/auth/data/auth_service_provider.h"
#include "features/auth/state/auth_status_loader.h"
#include "recording_auth_service.h"
#include "testing/coro/wait_for_task.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane::test {

// The sign-in stream: the test sends progress and the result through `callbacks` and `answer`.
struct HeldSignIn {
    std::optional<LoginCredentials> credentials;
    LoginCallbacks callbacks;
    std::shared_ptr<PendingValue<LoginResult>> answer;
    bool cancelled = false;

    // The returned function captures `this`, so this object must stay in place and outlive the
    // scope that holds the gateway.
    AuthLoginGateway gateway()
    {
        return [this](LoginCredentials handed, LoginCallbacks handedCallbacks) -> QCoro::Task<LoginResult> {
            credentials = handed;
            callbacks = std::move(handedCallbacks);
            answer = std::make_shared<PendingValue<LoginResult>>();
            // Cancelling answers the attempt it was bound to, even if a later sign-in has replaced
            // `answer`.
            auto pending = answer;
            callbacks.bindCancellation([this, pending] {
                cancelled = true;
                pending->set(LoginResult{false, QStringLiteral("cancelled"), {}});
            });
            co_return co_await PendingValue<LoginResult>::Awaiter(pending);
        };
    }
};

class LoginViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    }
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    template <typename W = QWidget>
    W* find(QWidget* root, const char* key)
    {
        W* found = root->findChild<W*>(QString::fromLatin1(key));
        EXPECT_NE(found, nullptr) << key;
        return found;
    }
    void click(QWidget* root, const char* key) { QTest::mouseClick(find<QAbstractButton>(root, key), Qt::LeftButton); }
    void type(QWidget* root, const char* key, const QString& text)
    {
        QLineEdit* edit = find<QLineEdit>(root, key);
        edit->setFocus();
        // Selected text is replaced by the first key, so typing into a filled field starts afresh.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    std::shared_ptr<RecordingAuthService> service = std::make_shared<RecordingAuthService>();
    // Declared before `scope`, whose initializer calls gateway(); members are destroyed in
    // reverse, so the scope goes first.
    HeldSignIn held;
    ProviderContainer scope{{authServiceProvider.overrideWithValue(std::shared_ptr<AuthOperations>(service)),
                             authStatusProviderOverride(), authLoginGatewayProvider.overrideWithValue(held.gateway())}};
};

}  // namespace tolvane::test
