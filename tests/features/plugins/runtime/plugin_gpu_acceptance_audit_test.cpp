// The GPU acceptance audit: records with their status and digests, revoke buttons only on accepted
// ones, a confirmed revoke that reloads, and an unconfirmed one shown as a load failure.

#include "features/plugins/presentation/runtime/plugin_gpu_acceptance_audit_dialog.h"

#include "core/theme/app_theme.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::pumpUntil;

// Drives the audit content widget through two callbacks whose data lives in the fixture, so what
// the widget shows can be compared with what it asked for. The list callback notes the plug-in id
// and hands out the fixture's records, while the revoke callback notes the acceptance id and
// changes the first record. Both tests wait for the records, click a revoke button, then look up
// the confirmation dialog in the window and finish it with yes or no. Loading and dialogs complete
// asynchronously, so each of these steps is polled for before the next one begins.
PluginGPUAcceptanceAuditRecord record(const QString& id, PluginGPUAcceptanceStatus status)
{
    PluginGPUAcceptanceAuditRecord r;
    r.acceptanceId = id;
    r.pluginId = QStringLiteral("asr");
    r.pluginVersion = QStringLiteral("1.2.0");
    r.agreementId = QStringLiteral("gpu-runtime-terms");
    r.agreementVersion = QStringLiteral("2026.1");
    r.agreementSha256 = QStringLiteral("a1b2c3d4e5f6a7b8");
    r.releaseChannel = QStringLiteral("stable");
    r.releaseId = QStringLiteral("r42");
    r.planSha256 = QStringLiteral("0123456789abcdef");
    r.status = status;
    r.acceptedAt = QDateTime::fromString(QStringLiteral("2026-12-01T08:30:00.250Z"), Qt::ISODateWithMs);
    return r;
}

class AuditTest : public ::testing::Test {
protected:
    // Plain coroutines: a capturing lambda's closure is not kept by the coroutine frame.
    static QCoro::Task<std::vector<PluginGPUAcceptanceAuditRecord>> listIn(AuditTest* test, QString pluginId)
    {
        // Noted before the records are handed over, so a count of two means that a second load has
        // begun, not that it has finished.
        test->listedFor << pluginId;
        std::vector<PluginGPUAcceptanceAuditRecord> copy = test->listed;  // a co_return of a member moves from it
        co_return copy;
    }
    static QCoro::Task<bool> revokeIn(AuditTest* test, QString acceptanceId)
    {
        test->revoked << acceptanceId;
        // Index 0 is changed whatever id came in, and also when the answer will be false. The
        // tests therefore revoke acc-1, the first entry of `listed`.
        test->listed[0].status = PluginGPUAcceptanceStatus::revoked;
        co_return test->confirmRevoke;
    }

    PluginGPUAcceptanceAuditContent* place()
    {
        // The lambdas only forward to the static coroutines and pass the fixture as an argument,
        // which the coroutine frame copies. The fixture must outlive the widget that holds them.
        auto* content = new PluginGPUAcceptanceAuditContent(
            [this](QString pluginId) { return listIn(this, std::move(pluginId)); },
            [this](PluginGPUAcceptanceAuditRecord r) { return revokeIn(this, r.acceptanceId); });
        placed = std::make_unique<test::ThemedPlacement>(content, theme);
        placed->view()->window()->resize(640, 560);
        return content;
    }

    // Looks the dialog up afresh on each call and skips hidden ones, so null means that none is
    // open. The tests poll it both ways: for a dialog to appear and for it to go.
    ResponsiveDialog* confirmation() const
    {
        for (auto* dialog : placed->view()->window()->findChildren<ResponsiveDialog*>()) {
            if (dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
    }

    // One accepted and one invalidated record, so a single load covers an entry with a revoke
    // button and one without.
    std::vector<PluginGPUAcceptanceAuditRecord> listed{record("acc-1", PluginGPUAcceptanceStatus::accepted),
        record("acc-2", PluginGPUAcceptanceStatus::invalidated)};
    QStringList listedFor;
    QStringList revoked;
    bool confirmRevoke = true;
    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    // Declared last and so destroyed first, while the theme and the lists used by the callbacks
    // still exist.
    std::unique_ptr<test::ThemedPlacement> placed;
};

TEST_F(AuditTest, ListsRecordsAndRevokesAnAcceptedOneAfterConfirmation)
{
    auto* content = place();
    ASSERT_TRUE(pumpUntil([&] { return content->records().has_value(); }));
    // Exactly one load so far, made with an empty plug-in id.
    EXPECT_EQ(listedFor, QStringList({""})) << "all plug-ins";
    EXPECT_NE(content->findChild<QWidget*>("plugin_gpu_acceptance_acc-1"), nullptr);
    auto* revoke = content->findChild<QPushButton*>("plugin_gpu_acceptance_revoke_acc-1");
    ASSERT_NE(revoke, nullptr);
    EXPECT_EQ(content->findChild<QPushButton*>("plugin_gpu_acceptance_revoke_acc-2"), nullptr) << "only accepted ones";
    QStringList statuses;
    for (const QLabel* chip : content->findChildren<QLabel*>("plugin_gpu_acceptance_status")) {
        statuses << chip->text();
    }
    // The chips follow the order of `listed`: acc-1 is accepted, acc-2 invalidated.
    EXPECT_EQ(statuses, QStringList({"已接受", "已失效"}));
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), "plugin_gpu_acceptance_audit.png"));

    revoke->click();
    ASSERT_TRUE(pumpUntil([&] { return confirmation() != nullptr; }));
    confirmation()->finishWith(true);
    // All three conditions are needed: the second load has started, its records have arrived, and
    // the revoke is no longer marked as running. The count alone would already hold while the
    // reload is under way.
    ASSERT_TRUE(pumpUntil([&] { return listedFor.size() == 2 && content->records().has_value() && !content->revokingId(); }));
    EXPECT_EQ(revoked, QStringList({"acc-1"}));
    EXPECT_EQ(content->findChild<QPushButton*>("plugin_gpu_acceptance_revoke_acc-1"), nullptr) << "now revoked";
}

TEST_F(AuditTest, ADeclinedOrUnconfirmedRevoke)
{
    // Only the answer of the revoke callback changes; listing still succeeds, which the retry at
    // the end relies on.
    confirmRevoke = false;
    auto* content = place();
    ASSERT_TRUE(pumpUntil([&] { return content->records().has_value(); }));
    content->findChild<QPushButton*>("plugin_gpu_acceptance_revoke_acc-1")->click();
    ASSERT_TRUE(pumpUntil([&] { return confirmation() != nullptr; }));
    confirmation()->finishWith(false);
    ASSERT_TRUE(pumpUntil([&] { return confirmation() == nullptr; }));
    // Declining ends before the revoke callback, so no id was noted.
    EXPECT_TRUE(revoked.isEmpty());

    // The button is still there after declining, so the same record can be tried again.
    content->findChild<QPushButton*>("plugin_gpu_acceptance_revoke_acc-1")->click();
    ASSERT_TRUE(pumpUntil([&] { return confirmation() != nullptr; }));
    confirmation()->finishWith(true);
    ASSERT_TRUE(pumpUntil([&] { return content->hasFailed(); }));
    // One id after two clicks: the declined attempt added nothing and the confirmed one was not
    // repeated.
    EXPECT_EQ(revoked, QStringList({"acc-1"}));
    // The running mark must be cleared on failure too, not just after a successful revoke.
    EXPECT_FALSE(content->revokingId().has_value());
    auto* failed = content->findChild<QLabel*>("plugin_gpu_audit_failed");
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->text(), "无法读取本机 GPU 接受审计记录。");
    // Retry goes back to the list callback, and its records replace the failure.
    content->findChild<QPushButton*>("plugin_gpu_audit_retry")->click();
    ASSERT_TRUE(pumpUntil([&] { return content->records().has_value(); }));
}

} // namespace
} // namespace tolvane
