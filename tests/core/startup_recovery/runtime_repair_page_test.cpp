#include "core/async/delay.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/startup/recovery/runtime_diagnostics_providers.h"
#include "core/startup/recovery/runtime_feedback.h"
#include "core/startup/recovery/runtime_feedback_dialog.h"
#include "core/startup/recovery/runtime_repair_advice.h"
#include "core/startup/recovery/runtime_repair_page.h"
#include "core/startup/recovery/runtime_repair_providers.h"
#include "core/state/provider_container.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/theme/app_theme.h"
#include "testing/themed_placement/themed_placement.h"
#include "fake_clock/fake_clock.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

class SlowGateway final : public RuntimeRepairGateway {
public:
    QCoro::Task<RuntimePresence> inspect() override { co_return presence; }
    QCoro::Task<void> start() override { co_await delay(1000); }
    QCoro::Task<void> wait() override { co_await delay(1000); }
    QCoro::Task<bool> connect() override { co_return connected; }
    RuntimePresence presence = RuntimePresence::stopped;
    bool connected = true;
};

class UpdatesConfigured final : public RuntimeRepairEnvironment {
public:
    bool clientUpdatesEnabled() const override { return true; }
    bool clientUpdateCheckedBefore() const override { return false; }
    void showClientUpdates(QWidget*, bool check) override { checks.push_back(check); }
    std::vector<bool> checks;
};

class RuntimeRepairPageTest : public ::testing::Test {
protected:
    template <class T = QPushButton>
    T* find(QWidget* root, const char* key) { return root->findChild<T*>(QLatin1String(key)); }

    static void settle()
    {
        QCoreApplication::processEvents();
        // Closed dialogs delete themselves later; this test runs no event loop to do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ResponsiveDialog* openDialog(QWidget* parent)
    {
        settle();
        const auto dialogs = parent->findChildren<ResponsiveDialog*>();
        for (ResponsiveDialog* dialog : dialogs) {
            if (dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
    }

    ScopedFakeClock clock;
    std::shared_ptr<SlowGateway> gateway = std::make_shared<SlowGateway>();
    std::shared_ptr<UpdatesConfigured> environment = std::make_shared<UpdatesConfigured>();
    int reads = 0;
    QStringList mails;
    ProviderContainer container{{
        runtimeRepairGatewayProvider.overrideWithValue(gateway),
        runtimeRepairEnvironmentProvider.overrideWithValue(environment),
        runtimeDiagnosticReaderProvider.overrideWithValue([this](int attempts) -> QCoro::Task<QString> {
            ++reads;
            co_return QStringLiteral("Start attempts: %1").arg(attempts);
        }),
        runtimeMailLauncherProvider.overrideWithValue([this](QString address) -> QCoro::Task<bool> {
            mails.append(address);
            co_return true;
        }),
    }};
};

TEST_F(RuntimeRepairPageTest, ActionsFollowTheRepairPhaseAndAdviceFollowsAStart)
{
    QWidget window;
    auto* page = new RuntimeRepairPage(container, &window);
    auto* advice = new RuntimeRepairAdvice(new QLabel(QStringLiteral("shell")), container, &window);
    window.show();
    EXPECT_FALSE(advice->isBannerShown());
    EXPECT_TRUE(find(page, "client_update_repair_open")->isVisibleTo(page));
    EXPECT_TRUE(find<QLabel>(page, "runtime_repair_failed_help")->isHidden());

    find(page, "runtime_repair_start")->click();
    for (const char* key : {"runtime_repair_start", "storage_setup_retry", "runtime_repair_feedback",
                            "client_update_repair_open"}) {
        EXPECT_FALSE(find(page, key)->isEnabled()) << key;
    }
    EXPECT_EQ(find<QLabel>(page, "runtime_repair_phase")->text(), QStringLiteral("runtime_repair.phase.starting"));
    clock.advance(1000);
    EXPECT_TRUE(find(page, "runtime_repair_start")->isEnabled());
    EXPECT_TRUE(advice->isBannerShown());
    find<QAbstractButton>(advice, "runtime_repair_dismiss_advice")->click();
    EXPECT_FALSE(advice->isBannerShown());

    find(page, "client_update_repair_open")->click();
    EXPECT_EQ(environment->checks, std::vector<bool>{true});

    gateway->presence = RuntimePresence::running;
    gateway->connected = false;
    find(page, "runtime_repair_start")->click();
    clock.advance(1000);
    EXPECT_FALSE(find<QLabel>(page, "runtime_repair_failed_help")->isHidden());
}

TEST_F(RuntimeRepairPageTest, DecliningConsentReadsNothingAndAcceptingOffersCopyAndMail)
{
    QWidget window;
    window.resize(900, 700);
    window.show();
    auto declined = showRuntimeFeedback(&window, container, 2);
    ResponsiveDialog* consent = openDialog(&window);
    ASSERT_NE(consent, nullptr);
    consent->finishWith(false);
    settle();
    EXPECT_EQ(reads, 0);

    auto accepted = showRuntimeFeedback(&window, container, 2);
    consent = openDialog(&window);
    ASSERT_NE(consent, nullptr);
    consent->finishWith(true);
    settle();
    EXPECT_EQ(reads, 1);
    auto* body = window.findChild<RuntimeFeedbackDialog*>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->text(), QStringLiteral("Start attempts: 2"));
    auto* email = find(&window, "runtime_repair_email");  // the dialog's actions row holds it
    ASSERT_NE(email, nullptr);
    email->click();
    settle();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_TRUE(mails[0].startsWith(QLatin1String("mailto:")));
    EXPECT_TRUE(mails[0].endsWith(QLatin1String("Start%20attempts%3A%202")));
    EXPECT_EQ(container.read(appFeedbackProvider).state()->message, QStringLiteral("runtime_repair.email_opened"));
    EXPECT_FALSE(body->isBusy());

    auto* close = find(&window, "runtime_repair_close");
    ASSERT_NE(close, nullptr);
    close->click();
    settle();
    EXPECT_EQ(window.findChild<RuntimeFeedbackDialog*>(), nullptr);
}

// The repair page fills with the theme's surface, light or dark, not the platform's window grey.
TEST_F(RuntimeRepairPageTest, FillsWithTheThemeSurface)
{
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    test::ThemedPlacement placed(new RuntimeRepairPage(container), light);
    EXPECT_EQ(placed.colourAt(QPoint(2, 2)).rgb(), test::surfaceOf(light).rgb());
    placed.setTheme(dark);
    EXPECT_EQ(placed.colourAt(QPoint(2, 2)).rgb(), test::surfaceOf(dark).rgb());
}

}  // namespace
}  // namespace tolvane
