/*
 * Checks the update panel, the update button and the runtime page on top of a real controller,
 * whose service the provider container replaces with a scripted one. A test changes the service's
 * answers, gates or failures and lets the controller act; the widgets follow its state by
 * themselves. They render anew on a change, so lookups first flush the widgets that wait for
 * deletion. Expected texts are mostly message keys, not translated wording.
 */
#include "core/client_update/client_update_providers.h"
#include "core/client_update/presentation/client_update_button.h"
#include "core/client_update/presentation/client_update_panel.h"
#include "core/client_update/presentation/client_update_texts.h"
#include "core/client_update/presentation/node_update_runtime_page.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/state/provider_container.h"
#include "fake_clock/drive_task.h"
#include "scripted_updates.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane::testing {
namespace {

// Widgets of an earlier render are deleted later; queries see only the current ones.
void flushDeletes()
{
    // deleteLater() only posts an event. Naming its type delivers it now, for a null receiver to
    // all objects of this thread, without waiting for an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList labelTexts(const QWidget* root)
{
    flushDeletes();
    QStringList texts;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        // isHidden() is used because isVisible() is false for every child of a window that is not
        // shown, as in most tests here. It looks at the label alone, so one inside a hidden parent
        // still counts.
        if (!label->isHidden() && !label->text().isEmpty()) {
            texts << label->text();
        }
    }
    return texts;
}

class ClientUpdateViews : public ::testing::Test {
protected:
    // The container builds the controller at the first read, so a call that drops the result still
    // has a purpose: it schedules the first check.
    ClientUpdateController& controller() { return container.read(clientUpdateControllerProvider); }
    QPushButton* button(const QWidget* root, const QString& key)
    {
        flushDeletes();
        return root->findChild<QPushButton*>(key);
    }

    ScopedFakeClock clock;
    std::shared_ptr<ScriptedUpdates> service = std::make_shared<ScriptedUpdates>();
    // Declared after the service, which the override needs at construction.
    ProviderContainer container{{clientUpdateServiceProvider.overrideWithValue(service)}};
    QWidget window;
};

TEST_F(ClientUpdateViews, PanelShowsEachPhase)
{
    const auto node = offer(ClientComponent::nodeAgent);
    service->checks = {node};
    // Closed before the controller exists, so that the first check stops in the checking phase.
    service->checkGate.close();
    controller();
    clock.advance(0);
    // The panel is on the stack although the window is its parent. It is destroyed first and
    // leaves the parent's child list, so it is not deleted twice.
    ClientUpdatePanel panel(&window, container);

    // checking
    EXPECT_TRUE(labelTexts(&panel).contains("settings.update.checking"));
    EXPECT_FALSE(panel.checkButton()->isEnabled());
    EXPECT_EQ(panel.findChildren<QProgressBar*>().size(), 1);

    // available: one card with its versions and install button
    service->checkGate.open();
    EXPECT_TRUE(labelTexts(&panel).contains("1.0.0 → 2.0.0"));
    QPushButton* install = button(&panel, "client_update_install_nodeAgent");
    ASSERT_NE(install, nullptr);
    EXPECT_TRUE(install->isEnabled());
    EXPECT_TRUE(panel.checkButton()->isEnabled());

    // applying: stage line, download share and sizes
    service->installGate.close();
    auto installing = controller().install(node);
    // Without this, findChild() could return a bar of the previous render that is only waiting for
    // deletion.
    flushDeletes();
    QProgressBar* progress = panel.findChild<QProgressBar*>("client_update_progress");
    ASSERT_NE(progress, nullptr);
    // Compares the share and not a fixed value, so the bar's range may change: half of it matches
    // the 0.5 of 1.0 MB below.
    EXPECT_EQ(progress->value() * 2, progress->maximum());
    EXPECT_TRUE(labelTexts(&panel).contains("settings.about.node_component · settings.update.downloading"));
    EXPECT_TRUE(labelTexts(&panel).contains("50% · 0.5 / 1.0 MB"));
    EXPECT_FALSE(button(&panel, "client_update_install_nodeAgent")->isEnabled());

    // failed: step message, diagnostic id and recovery line
    service->installFailure = std::make_exception_ptr(NodeUpdateFailure(NodeUpdateStep::applying, false, false));
    service->installGate.open();
    EXPECT_FALSE(driveTask(clock, std::move(installing), 0));
    flushDeletes();
    const QLabel* failure = panel.findChild<QLabel*>("client_update_failure");
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->text(), "settings.update.node_applying_failed (BV-2022)\nsettings.update.node_recovered");
    // Rich text detection is off, so angle brackets in a failure text are shown as they are and
    // not read as markup.
    EXPECT_EQ(failure->textFormat(), Qt::PlainText);

    // idle after a check without updates
    service->checks = {};
    driveTask(clock, controller().check(), 0);
    EXPECT_TRUE(labelTexts(&panel).contains("settings.about.no_update"));
    flushDeletes();
    EXPECT_EQ(panel.findChild<QLabel*>("client_update_failure"), nullptr);
}

TEST_F(ClientUpdateViews, PanelTellsWhenUpdatesAreNotConfigured)
{
    service->enabled = false;
    // No controller was read and no clock moved before: the panel has to show the disabled state
    // from its first render.
    ClientUpdatePanel panel(&window, container);
    EXPECT_TRUE(labelTexts(&panel).contains("settings.about.update_disabled"));
    EXPECT_FALSE(panel.checkButton()->isEnabled());
}

TEST_F(ClientUpdateViews, ButtonShowsTheNumberOfUpdatesOrAFailure)
{
    service->checks = {offer(ClientComponent::nodeAgent), offer(ClientComponent::velaro)};
    controller();
    clock.advance(0);
    ClientUpdateButton updates(container, &window);
    EXPECT_EQ(updates.badgeText(), "2");
    EXPECT_EQ(updates.button()->toolTip(), "settings.update.available");
    EXPECT_EQ(updates.button()->objectName(), "client_update_open");

    service->checkFailure = std::make_exception_ptr(std::runtime_error("offline"));
    service->checks = {};
    driveTask(clock, controller().check(), 0);
    EXPECT_EQ(updates.badgeText(), "2");  // the previous checks stay listed

    // The list was emptied before the failed check, but only a check that succeeds lets the new
    // list replace the old one.
    service->checkFailure = nullptr;
    driveTask(clock, controller().check(), 0);
    EXPECT_EQ(updates.badgeText(), "");
    EXPECT_EQ(updates.button()->toolTip(), "settings.about.check_update");

    service->checkFailure = std::make_exception_ptr(std::runtime_error("offline"));
    driveTask(clock, controller().check(), 0);
    // The same failure left the badge at "2" above. The mark appears only now that no update is
    // listed, so a count goes before a failure.
    EXPECT_EQ(updates.badgeText(), "!");
}

TEST_F(ClientUpdateViews, ConfirmedInstallationReportsItsOutcome)
{
    const auto node = offer(ClientComponent::nodeAgent);
    service->checks = {node};
    controller();
    clock.advance(0);
    window.show();  // the confirmation is a layer of a shown window
    ClientUpdatePanel panel(&window, container);
    // Looks up both buttons anew on each call, since a render replaces the panel's. The
    // confirmation is not part of the panel, hence the search through the visible top-level
    // widgets.
    const auto confirmAndInstall = [&] {
        button(&panel, "client_update_install_nodeAgent")->click();
        QPushButton* confirm = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* found = top->findChild<QPushButton*>("settings_apply_update_nodeagent"); found && top->isVisible()) {
                confirm = found;
            }
        }
        // A failing ASSERT leaves only this lambda, not the test, which then goes on to its own
        // checks.
        ASSERT_NE(confirm, nullptr);
        confirm->click();
        // Lets queued work that the click set off run before the outcome is read.
        QCoreApplication::processEvents();
    };

    service->installFailure = std::make_exception_ptr(NodeUpdateFailure(NodeUpdateStep::restarting, true, true));
    confirmAndInstall();
    const auto& feedback = container.read(appFeedbackProvider).state();
    ASSERT_TRUE(feedback.has_value());
    EXPECT_EQ(feedback->severity, AppFeedbackSeverity::error);
    EXPECT_TRUE(feedback->message.startsWith("settings.update.node_restarting_timeout (BV-2025)"));

    service->installFailure = nullptr;
    // The failed installation kept its check in the list, so the install button is still there for
    // a second try.
    confirmAndInstall();
    EXPECT_EQ(container.read(appFeedbackProvider).state()->severity, AppFeedbackSeverity::success);
    EXPECT_EQ(container.read(appFeedbackProvider).state()->message, "settings.about.node_updated");
    EXPECT_EQ(service->installs.size(), 2);
}

TEST_F(ClientUpdateViews, ButtonIsAnEmptyBoxWhenUpdatesAreNotConfigured)
{
    service->enabled = false;
    ClientUpdateButton updates(container, &window);
    // A maximum size of zero takes no room in a layout, even though the widget itself remains.
    EXPECT_EQ(updates.maximumSize(), QSize(0, 0));
    EXPECT_TRUE(updates.button()->isHidden());
}

TEST_F(ClientUpdateViews, RuntimePageShowsTheStageAndDownloadPercentage)
{
    const auto node = offer(ClientComponent::nodeAgent);
    service->checks = {node};
    controller();
    clock.advance(0);
    NodeUpdateRuntimePage page(container);
    // An available update alone does not call for the page; a running node agent installation
    // does.
    EXPECT_FALSE(NodeUpdateRuntimePage::showsFor(controller().state()));
    service->installGate.close();
    auto installing = controller().install(node);
    EXPECT_TRUE(NodeUpdateRuntimePage::showsFor(controller().state()));
    EXPECT_TRUE(labelTexts(&page).contains("settings.update.downloading"));
    EXPECT_TRUE(labelTexts(&page).contains("50%"));
    EXPECT_NE(page.findChild<QProgressBar*>("client_update_runtime_progress"), nullptr);
    service->installGate.open();
    EXPECT_TRUE(driveTask(clock, std::move(installing), 0));
}

TEST(ClientUpdateTexts, FormatsSharesAndSizes)
{
    EXPECT_EQ(megabytes(0), "0.0");
    EXPECT_EQ(megabytes(1048576), "1.0");
    // A megabyte is 1048576 bytes here, so 1572864 / 1048576 gives 1.5.
    EXPECT_EQ(megabytes(1572864), "1.5");
    // A total of 0 means there is nothing to divide by, so there is no share; the next line shows
    // that stages other than downloading may have none either.
    EXPECT_EQ(downloadShare({UpdateStage::downloading, 1, 0}), std::nullopt);
    EXPECT_EQ(downloadShare({UpdateStage::installing, 1, 2}), std::nullopt);
    // 99.9% is cut to 99 and not rounded, so 100 appears only when the last byte has arrived.
    EXPECT_EQ(downloadPercent(*downloadShare({UpdateStage::downloading, 999, 1000})), 99);
    EXPECT_EQ(downloadPercent(*downloadShare({UpdateStage::downloading, 1000, 1000})), 100);
}

}  // namespace
}  // namespace tolvane::testing
