// The one sign-in dialog over the login page in a laptop's window (1440 × 900), after the service
// refused a sign-in (a wrong captcha): the refusal stands above the form, and the whole form, its
// sign-in button and links included, still shows without scrolling, since the window has room
// for it; no part of the dialog is cut.

#include "features/auth/presentation/prompts/auth_login_dialog.h"

#include "core/async/guarded_launch.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "login_view_fixture.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/cut_texts.h"
#include "testing/themed_placement/cut_widgets.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace tolvane {
namespace {

using test::pumpUntil;

class SignInDialogRefused : public test::LoginViewTest {
protected:
    void TearDown() override
    {
        if (QWidget* dialog = this->dialog()) {
            static_cast<ResponsiveDialog*>(dialog)->finishWith(std::nullopt);
        }
        pumpUntil([] { return !isAuthLoginDialogOpen(); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LoginViewTest::TearDown();
    }
    QWidget* dialog() const { return window.findChild<QWidget*>(QStringLiteral("auth_login_dialog")); }
    bool captchaShown() const
    {
        auto* image = window.findChild<QLabel*>(QStringLiteral("auth_login_captcha_image"));
        return image && image->isVisible() && !image->pixmap().isNull();
    }
    // The rectangle of `widget` inside the view of the scroll area it stands in, as it shows now.
    static std::pair<QRect, QRect> shownIn(QWidget* widget)
    {
        QScrollArea* area = nullptr;
        for (QWidget* up = widget->parentWidget(); up && !area; up = up->parentWidget()) {
            area = qobject_cast<QScrollArea*>(up);
        }
        if (area == nullptr) {
            return {};
        }
        return {QRect(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size()), area->viewport()->rect()};
    }

    QWidget window;
};

TEST_F(SignInDialogRefused, AfterAWrongCaptchaTheWholeFormShowsWithoutScrolling)
{
    // The refusal's second line is the sign-in service's own answer, the test's data.
    test::allowShownData({QStringLiteral("验证码错误")});
    new ThemeHost(&window, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    window.resize(1440, 900);
    window.show();
    launchGuarded(showAuthLoginDialog(&window, scope));
    ASSERT_TRUE(pumpUntil([&] { return dialog() != nullptr && service->captchaRequests.size() == 1 && captchaShown(); }));

    QWidget* page = window.findChild<QWidget*>(QStringLiteral("auth_login_page"));
    ASSERT_NE(page, nullptr);
    type(page, "auth_login_email", QStringLiteral("ada@example.org"));
    type(page, "auth_login_password", QStringLiteral("pw"));
    type(page, "auth_login_captcha_answer", QStringLiteral("0000"));
    click(page, "auth_login_submit");
    ASSERT_TRUE(held.answer);
    held.answer->set(LoginResult{false, QStringLiteral("验证码错误"), {}});
    ASSERT_TRUE(pumpUntil([&] { return service->captchaRequests.size() == 2 && captchaShown(); }));
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }

    QWidget* banner = page->findChild<QWidget*>(QStringLiteral("auth_message_banner"));
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isVisible()) << "the refusal is shown";
    for (const char* key : {"auth_login_email", "auth_login_captcha_answer", "auth_login_submit", "auth_open_password_reset",
                            "auth_open_resend_verification"}) {
        QWidget* part = find(page, key);
        const auto [shown, view] = shownIn(part);
        EXPECT_TRUE(view.contains(shown)) << key << ": " << shown.top() << ".." << shown.bottom() << " in a view "
                                          << view.height() << " high";
    }
    EXPECT_EQ(test::cutWidgetsShown(dialog()), QStringList{});
    EXPECT_EQ(test::wrappedTextsCut(dialog()), QStringList{});
}

}  // namespace
}  // namespace tolvane
