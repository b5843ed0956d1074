// The status pill: which indicator shows for the connection and recovery state, its buttons, the
// announcement of phase changes, and a failing retry that is caught and reported.

#include "core/async/delay.h"
#include "core/async/unhandled_error.h"
#include "core/connection/recovery/connection_providers.h"
#include "core/state/provider_container.h"
#include "core/widgets/text/elided_label.h"
#include "features/recovery/presentation/connection_status_indicator.h"
#include "features/recovery/state/recovery_providers.h"
#include "features/recovery/presentation/recovery_status_indicator.h"
#include "features/recovery/presentation/shell_recovery_status.h"
#include "features/recovery/presentation/status_pill.h"

#include "fake_clock/fake_clock.h"

#include "recovery_authority.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tolvane {
namespace {

using Status = NodeAgentConnectionStatus;

using test::kAuthority;

// Every load fails at once; nothing is watched.
class FailingGateway : public RecoveryGateway {
public:
    QCoro::Task<RecoverySnapshot> getSnapshot(RecoveryAuthority) override
    {
        // Counted before the throw, so that failed loads are included.
        ++loads;
        throw RecoveryFailure(RecoveryFailureReasonCode::internal);
        // Not reached, but the co_return makes this a coroutine. The exception is then stored in
        // the task and surfaces where it is awaited, not at the call itself.
        co_return RecoverySnapshot{};
    }
    std::unique_ptr<RecoverySnapshotSubscription> watchSnapshots(const RecoveryAuthority&, qint64,
                                                                 RecoverySnapshotHandlers) override
    {
        // The handlers are dropped, so no snapshot is ever pushed through this gateway.
        return nullptr;
    }
    QCoro::Task<RecoverySnapshot> requestReadRecovery(RecoveryAuthority, RecoveryFaultDomain, QString) override
    {
        throw RecoveryFailure(RecoveryFailureReasonCode::internal);
        co_return RecoverySnapshot{};
    }
    int loads = 0;
};

// Gives null both for a button that doesn't exist and for one that is hidden. isVisibleTo(root) is
// used because most of these widgets are never shown on screen, and isVisible() would then be
// false for every child.
QPushButton* visibleButton(QWidget* root, const char* key)
{
    auto* button = root->findChild<QPushButton*>(QString::fromLatin1(key));
    return button != nullptr && button->isVisibleTo(root) ? button : nullptr;
}

TEST(ShellRecoveryStatus, ShowsTheConnectionUntilConnectedAndSignedInThenTheRecoveryState)
{
    auto gateway = std::make_shared<FailingGateway>();
    std::optional<ProfileIdentityScope> scope;
    std::optional<RecoveryAuthority> authority;
    // The overrides read scope and authority by reference. Both are declared before the container
    // and so outlive it, and assigning to them has no effect until the matching provider is
    // invalidated.
    ProviderContainer container{{
        profileIdentityScopeProvider.overrideWith([&scope](Ref&) { return scope; }),
        recoveryAuthorityProvider.overrideWith([&authority](Ref&) { return authority; }),
        recoveryGatewayProvider.overrideWithValue(std::shared_ptr<RecoveryGateway>(gateway)),
        recoveryTransportStatusProvider.overrideWith(
            [](Ref&) { return std::make_unique<RecoveryTransportStatus>(Status::connected); }),
    }};
    ShellRecoveryStatus status(container);
    // With an action set from the start, a missing retry button further down is due to the phase
    // and not to a missing action.
    status.setOnRetry([]() -> QCoro::Task<bool> { co_return true; });

    status.setConnectionState({Status::connecting});
    EXPECT_FALSE(status.connectionIndicator()->isHidden());
    EXPECT_NE(visibleButton(&status, "connection_retry"), nullptr);

    status.setConnectionState({Status::connected});  // nobody signed in: "Connected", no retry
    EXPECT_FALSE(status.connectionIndicator()->isHidden());
    EXPECT_EQ(status.connectionIndicator()->presentedPhase(), ConnectionPresentationPhase::online);
    EXPECT_EQ(visibleButton(&status, "connection_retry"), nullptr);

    // Signed in but still without an authority, so nothing can be loaded yet: the recovery
    // indicator takes over and stays at checking, without a button.
    scope = ProfileIdentityScope{QStringLiteral("p-1"), 3};
    container.invalidate(profileIdentityScopeProvider);
    QApplication::processEvents();
    EXPECT_FALSE(status.recoveryIndicator()->isHidden());
    EXPECT_EQ(status.recoveryIndicator()->presentedPhase(), RecoveryShellPhase::checking);
    EXPECT_EQ(visibleButton(&status, "recovery_retry"), nullptr);

    // The authority lets the first load start. It fails at once, which projects as action
    // required.
    authority = kAuthority;
    container.invalidate(recoveryAuthorityProvider);
    QApplication::processEvents();
    EXPECT_EQ(status.recoveryIndicator()->presentedPhase(), RecoveryShellPhase::actionRequired);
    // A failed state has no retry domain, but the button is offered all the same; here it loads
    // the snapshot again.
    auto* reload = visibleButton(&status, "recovery_retry");
    ASSERT_NE(reload, nullptr);
    EXPECT_EQ(reload->text(), QStringLiteral("Try now"));
    EXPECT_EQ(status.recoveryIndicator()->accessibleName(), QStringLiteral("Connectivity status: Action required"));
    reload->click();
    QApplication::processEvents();
    // One load came from the authority arriving, the second from the click.
    EXPECT_EQ(gateway->loads, 2);
}

TEST(RecoveryStatusIndicator, AnnouncesAPhaseChangeForOneFrame)
{
    // The phase given at construction is not a change, so nothing is announced.
    RecoveryStatusIndicator online(RecoveryShellProjection{RecoveryShellPhase::online});
    EXPECT_FALSE(online.isAnnouncing());
    online.setProjection(RecoveryShellProjection{RecoveryShellPhase::offline});
    EXPECT_TRUE(online.isAnnouncing());
    QApplication::processEvents();
    EXPECT_FALSE(online.isAnnouncing());
    // Setting the same phase again must not announce it twice.
    online.setProjection(RecoveryShellProjection{RecoveryShellPhase::offline});
    EXPECT_FALSE(online.isAnnouncing());

    online.setExtended(false);
    // isHidden() reports the label's own flag, so it works although the indicator was never shown.
    EXPECT_TRUE(online.pill()->label()->isHidden());
}

TEST(RecoveryStatusIndicator, ALabelShortOfRoomIsCutWithAnEllipsis)
{
    QWidget bar;
    auto* row = new QHBoxLayout(&bar);
    auto* indicator = new RecoveryStatusIndicator(RecoveryShellProjection{RecoveryShellPhase::degraded});
    row->addWidget(indicator);
    // Too narrow for the whole label. The bar has to be shown and the events processed before the
    // layout has given the label its real width.
    bar.resize(120, 30);
    bar.show();
    QApplication::processEvents();
    ElidedLabel* label = indicator->pill()->label();
    EXPECT_LE(indicator->geometry().right(), bar.width());
    const QStringList lines = label->linesAt(label->width());
    ASSERT_EQ(lines.size(), 1);
    // U+2026 is the single ellipsis character; three full stops would not match.
    EXPECT_TRUE(lines.first().endsWith(QChar(0x2026))) << lines.first().toStdString();
}

TEST(RecoveryStatusIndicator, AFailingRetryIsReportedAndTheButtonComesBack)
{
    // Must be in place before the click, so that the delay in the retry runs on the fake clock and
    // ends when the test advances it.
    ScopedFakeClock clock;
    std::vector<QString> reported;
    // The handler is global and refers to a local vector, so it has to be removed again before the
    // test ends.
    setUnhandledErrorHandler([&reported](const std::exception_ptr&, const QString& text) { reported.push_back(text); });
    RecoveryStatusIndicator indicator(RecoveryShellProjection{RecoveryShellPhase::offline});
    indicator.setOnRetry([]() -> QCoro::Task<bool> {
        co_await delay(1000);
        throw std::runtime_error("node agent refused");
    });
    auto* button = visibleButton(&indicator, "recovery_retry");
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(button->text(), QStringLiteral("Checking"));
    EXPECT_FALSE(button->isEnabled());
    // click() does nothing on a disabled button. That a second retry did not start shows later,
    // when exactly one error has been reported.
    button->click();  // ignored while running

    // Ends the delay, after which the retry throws. The events are processed so that queued
    // follow-up work is done before the checks.
    clock.advance(1000);
    QApplication::processEvents();
    // Cleared ahead of the ASSERT below, which leaves the test at once on failure.
    setUnhandledErrorHandler({});
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->text(), QStringLiteral("Try now"));
}

TEST(ConnectionStatusIndicator, OffersAReconnectOnlyWithAnActionAndWhileNotOnline)
{
    // Starts out in the error state without an action: there is nothing to run, so no button, but
    // the state is announced right from construction.
    ConnectionStatusIndicator indicator({Status::error});
    EXPECT_EQ(visibleButton(&indicator, "connection_retry"), nullptr);
    EXPECT_TRUE(indicator.isAnnouncing());
    indicator.setOnRetry([]() -> QCoro::Task<bool> { co_return true; });
    EXPECT_NE(visibleButton(&indicator, "connection_retry"), nullptr);
    EXPECT_EQ(indicator.accessibleName(), QStringLiteral("Connection status: Connection failed"));

    indicator.setExtended(false);  // narrow: an icon button
    // The compact button goes by the same object name as the wide one.
    EXPECT_EQ(indicator.compactButton()->objectName(), QStringLiteral("connection_retry"));
    EXPECT_EQ(indicator.compactButton()->toolTip(), QStringLiteral("Retry"));

    indicator.setConnectionState({Status::connected});
    EXPECT_FALSE(indicator.offersRetry());
    // With no retry on offer, the tooltip names the status instead of the action.
    EXPECT_EQ(indicator.compactButton()->toolTip(), QStringLiteral("Connected"));
    EXPECT_TRUE(indicator.isAnnouncing());  // stays a live region once changed
}

}  // namespace
}  // namespace tolvane
