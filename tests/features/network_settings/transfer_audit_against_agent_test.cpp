// The transfer audit list and editor against the fake node agent's sample records: a note and
// tags saved with the version the editor opened with, the row replaced by the saved record, and an
// export written by the node agent and accepted once its receipt holds; the editor's facts set in
// place as the record's governance state is read.

#include "features/network_settings/presentation/transfer_audit/p2p_transfer_audit_list.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/settings_rows/settings_tile.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/fake_llm/fake_p2p_file_service.h"
#include "testing/fake_llm/sample_transfer_records.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"

#include "open_dialog.h"
#include "tests/wiring/routed_pages/widget_churn.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>

namespace tolvane {
namespace {

using test::openDialog;

// Each test gets its own fake node agent, channel, service and list, built in the constructor and
// wired in that order. The list's first load is launched, not awaited, so a test has to pump the
// event loop until a row exists before it touches one.
class TransferAuditAgainstAgentTest : public ::testing::Test {
protected:
    TransferAuditAgainstAgentTest()
    {
        // The sample records are put into the fake service before the server starts and the list
        // loads, so the first answer already holds them.
        test::serveSampleTransferRecords(p2p);
        server.addService(&p2p);
        server.start();
        channels.connectTo(server);
        TransferAuditContext context;
        context.spaceId = QStringLiteral("personal");
        context.service = &service;
        context.feedback = &feedback;
        // Takes the place of a file dialog: it notes the name the editor suggests and answers at
        // once with a path in the temporary folder. It captures the fixture, so the list must not
        // outlive it.
        context.pickExportPath = [this](QString suggested) -> QCoro::Task<std::optional<QString>> {
            suggestions.append(suggested);
            co_return folder.filePath(suggested);
        };
        context.newOperationId = [] { return QStringLiteral("op-1"); };
        list = std::make_unique<P2PTransferAuditList>(context);
        list->resize(800, 600);
        list->show();
        launchGuarded(list->load(true));
    }
    ~TransferAuditAgainstAgentTest() override
    {
        // The list goes first, while the service, channel and server it uses still exist. The
        // calls are drained after that, still inside the destructor's body, because the members
        // themselves are destroyed only once the body ends.
        list.reset();
        test::drainCalls(server, channels.currentChannel());
    }

    // Looks the tile up by its object name on each call and gives null while no such row exists,
    // which is why the tests pump for a non-null result before calling tap().
    SettingsTile* row(const char* auditId) const
    {
        return list->findChild<SettingsTile*>(MCPDebugKeys::p2pTransferAuditRecord(QString::fromLatin1(auditId)));
    }

    // Declaration order matters: members are destroyed in reverse, so the fake service outlives
    // the server that was given its address, and the server and channels outlive the download
    // service built on them.
    test::FakeP2PFileService p2p;
    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
    P2PFileDownloadService service{channels};
    AppFeedbackNotifier feedback;
    QTemporaryDir folder;
    QStringList suggestions;
    std::unique_ptr<P2PTransferAuditList> list;
};

TEST_F(TransferAuditAgainstAgentTest, ANoteIsSavedAndTheRowTakesTheSavedRecord)
{
    ASSERT_TRUE(test::pumpUntil([&] { return row("audit-received-2") != nullptr; }));
    EXPECT_EQ(list->records().size(), 2);  // the archived one stays hidden
    row("audit-received-2")->tap();
    QDialog* editor = nullptr;
    // The lookup is assigned inside the condition, so the pointer found by the last, successful
    // poll is the one used below.
    ASSERT_TRUE(test::pumpUntil([&] { return (editor = openDialog(QStringLiteral("p2p_transfer_audit_editor"))) != nullptr; }));
    auto* note = editor->findChild<QPlainTextEdit*>(QStringLiteral("p2p_transfer_audit_note"));
    auto* tags = editor->findChild<QLineEdit*>(QStringLiteral("p2p_transfer_audit_tags"));
    EXPECT_EQ(tags->text(), QStringLiteral("财务"));
    note->setPlainText(QStringLiteral("  已核对  "));
    // Splitting on commas gives " 财务 ", " ", "年度" and an empty piece. Trimmed and with blanks
    // dropped, two tags are left, and the request must carry exactly those. The note, by contrast,
    // keeps its outer spaces.
    tags->setText(QStringLiteral(" 财务 , ,年度,"));
    editor->findChild<QPushButton*>(QStringLiteral("p2p_transfer_audit_save"))->click();
    ASSERT_TRUE(test::pumpUntil([&] { return !openDialog(QStringLiteral("p2p_transfer_audit_editor")); }));
    const auto sent = p2p.updateAudit.requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.at(0).local_note(), "  已核对  ");
    ASSERT_EQ(sent.at(0).tags_size(), 2);
    EXPECT_EQ(sent.at(0).tags(1), "年度");
    // The version sent is the update time the record had before the edit. The sample at index 1
    // therefore has to stay the record that was tapped.
    EXPECT_EQ(sent.at(0).expected_updated_at_unix_ms(), test::sampleTransferAudits("personal").at(1).metadata().updated_at_unix_ms());
    // The closed editor says nothing about the list's copy of the record, so the replacement is
    // waited for separately.
    ASSERT_TRUE(test::pumpUntil([&] {
        for (const auto& record : list->records())
            if (record.facts().audit_id() == "audit-received-2")
                return record.metadata().local_note() == "  已核对  ";
        return false;
    }));
    ASSERT_TRUE(feedback.state().has_value());
    EXPECT_EQ(feedback.state()->message, QStringLiteral("传输审计备注已保存"));
}

// Each filter lists what the node agent answers for it, and a record keeps its row through every
// filter: hidden while left out, shown again in the list's order when listed.
TEST_F(TransferAuditAgainstAgentTest, EachFilterShowsTheRecordsListedOnTheRowsTheyHad)
{
    ASSERT_TRUE(test::pumpUntil([&] { return row("audit-received-2") != nullptr && !list->records().isEmpty(); }));
    auto* archived = list->findChild<QPushButton*>(QStringLiteral("p2p_transfer_audit_include_archived"));
    auto* role = list->findChild<QComboBox*>(QStringLiteral("p2p_transfer_audit_role_filter"));
    auto* result = list->findChild<QComboBox*>(QStringLiteral("p2p_transfer_audit_result_filter"));
    ASSERT_TRUE(archived && role && result);
    // Qt emits activated() for a user's choice and not for setCurrentIndex(), so the signal is
    // emitted by hand after the index is set. The value -1 is the item data of the entry that
    // filters nothing.
    const auto pick = [](QComboBox* combo, int value) {
        const int index = combo->findData(value);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    };
    // The steps build on each other and can't be reordered freely. "failed only" finds
    // audit-archived-3 because the first step switched archived records on, and the last step
    // clicks the same button to switch them off.
    const struct {
        const char* what;
        std::function<void()> act;
        QStringList listed;
    } steps[] = {
        {"archived shown", [&] { archived->click(); }, {"audit-sent-1", "audit-received-2", "audit-archived-3"}},
        {"sent only", [&] { pick(role, int(lan::P2P_FILE_TRANSFER_AUDIT_ROLE_SENDER)); }, {"audit-sent-1"}},
        {"every role", [&] { pick(role, -1); }, {"audit-sent-1", "audit-received-2", "audit-archived-3"}},
        {"failed only", [&] { pick(result, int(lan::P2P_FILE_TRANSFER_RESULT_FAILED)); }, {"audit-archived-3"}},
        {"every result", [&] { pick(result, -1); }, {"audit-sent-1", "audit-received-2", "audit-archived-3"}},
        {"archived hidden", [&] { archived->click(); }, {"audit-sent-1", "audit-received-2"}},
    };
    // A QPointer becomes null when its tile is destroyed, so a tile deleted and built anew can't
    // pass for the one first seen.
    QHash<QString, QPointer<SettingsTile>> rows;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Made before the filter is changed, so that it covers what the step does to the widgets
        // under the list.
        const test::WidgetChurn churn(list.get());
        step.act();
        ASSERT_TRUE(test::pumpUntil([&] {
            QStringList ids;
            for (const auto& record : list->records())
                ids << QString::fromStdString(record.facts().audit_id());
            return ids == step.listed;
        }));
        // Widgets dropped with deleteLater() go away only when this event is delivered. Sending it
        // now makes such a loss show in the count below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(churn.total(), 0) << churn.destroyedKinds().toStdString();
        // Laid out, the shown rows from the top down.
        QCoreApplication::processEvents();
        QList<SettingsTile*> tiles;
        for (SettingsTile* tile : list->findChildren<SettingsTile*>()) {
            // Rows left out by a filter remain children of the list, so findChildren() still
            // returns them. Visibility relative to the list sorts them out.
            if (tile->isVisibleTo(list.get()))
                tiles << tile;
        }
        std::sort(tiles.begin(), tiles.end(), [&](const SettingsTile* a, const SettingsTile* b) {
            // findChildren() follows the object tree, not the screen. Mapping each tile's origin
            // into the list's coordinates makes the heights comparable whatever the tiles' parents
            // are.
            return a->mapTo(list.get(), QPoint()).y() < b->mapTo(list.get(), QPoint()).y();
        });
        QStringList shown;
        for (const SettingsTile* tile : tiles)
            shown << tile->objectName();
        QStringList expected;
        for (const QString& id : step.listed) {
            expected << MCPDebugKeys::p2pTransferAuditRecord(id);
            SettingsTile* tile = row(id.toLatin1().constData());
            ASSERT_NE(tile, nullptr) << id.toStdString();
            // The first step lists all three records and fills the map. From the second step on,
            // each listed id is compared with the tile remembered there.
            if (!rows.contains(id))
                rows.insert(id, tile);
            EXPECT_EQ(rows.value(id).data(), tile) << id.toStdString() << " kept its row";
        }
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(TransferAuditAgainstAgentTest, AnExportIsWrittenByTheNodeAgentAndReported)
{
    ASSERT_TRUE(test::pumpUntil([&] { return row("audit-sent-1") != nullptr; }));
    row("audit-sent-1")->tap();
    QDialog* editor = nullptr;
    ASSERT_TRUE(test::pumpUntil([&] { return (editor = openDialog(QStringLiteral("p2p_transfer_audit_editor"))) != nullptr; }));
    // A sender under review may ask for a review.
    ASSERT_TRUE(test::pumpUntil([&] {
        // The button is already in the editor but hidden, so the wait is on its hidden flag and
        // not on its existence.
        return !editor->findChild<QPushButton*>(QStringLiteral("p2p_transfer_audit_counter_notice"))->isHidden();
    }));
    editor->findChild<QPushButton*>(QStringLiteral("p2p_transfer_audit_export"))->click();
    const QString expected = folder.filePath(QStringLiteral("p2p-transfer-audit-audit-sent-1.pb"));
    ASSERT_TRUE(test::pumpUntil([&] { return feedback.state().has_value(); }));
    // The suggested name is the prefix "p2p-transfer-audit-", the record's id and ".pb". As the id
    // itself starts with "audit-", the word appears twice in a row.
    EXPECT_EQ(suggestions, QStringList{QStringLiteral("p2p-transfer-audit-audit-sent-1.pb")});
    EXPECT_EQ(feedback.state()->message, QStringLiteral("传输审计已导出：") + expected);
    EXPECT_GT(QFileInfo(expected).size(), 0);
    // Exporting leaves the editor open, so the test closes it itself.
    editor->findChild<QPushButton*>(QStringLiteral("p2p_transfer_audit_cancel"))->click();
    ASSERT_TRUE(test::pumpUntil([&] { return !openDialog(QStringLiteral("p2p_transfer_audit_editor")); }));
}

// The governance state is read once the editor shows: what it brings (a state, or a failure that
// stands above the facts) is set on the rows built with the editor, none made or dropped.
TEST_F(TransferAuditAgainstAgentTest, TheEditorSetsItsFactsInPlaceAsTheGovernanceStateIsRead)
{
    ASSERT_TRUE(test::pumpUntil([&] { return row("audit-received-2") != nullptr; }));
    // Held until the editor is there; let go however the test ends, so the server's thread does.
    const auto answer = std::make_shared<std::atomic_bool>(true);
    const auto fail = std::make_shared<std::atomic_bool>(false);
    // A shared_ptr built from nullptr with a deleter still runs that deleter, so the gate opens on
    // leaving the test, also when a failed ASSERT returns early. Otherwise the handler below would
    // spin on and hold up the teardown.
    const std::shared_ptr<void> release(nullptr, [answer](void*) { *answer = true; });
    // The handler belongs to the fixture's fake service and outlives this function's locals. It
    // therefore holds the two flags through shared pointers, and they are atomic because it runs
    // on the server's thread.
    p2p.getGovernance.answerWith([answer, fail](const lan::GetP2PFileContentGovernanceRequest&,
                                     lan::GetP2PFileContentGovernanceResponse* reply) {
        while (!*answer)
            QThread::yieldCurrentThread();
        if (*fail)
            return grpc::Status(grpc::StatusCode::UNAVAILABLE, "governance unavailable");
        reply->mutable_directive()->mutable_payload()->set_state(brivanta::common::P2P_FILE_CONTENT_GOVERNANCE_STATE_ACTIVE);
        return grpc::Status::OK;
    });
    const QStringList fields{QStringLiteral("role"), QStringLiteral("content_status"), QStringLiteral("result"), QStringLiteral("route"),
        QStringLiteral("started"), QStringLiteral("file_hash"), QStringLiteral("reconciliation")};
    const struct {
        const char* what;
        bool fails;
        // Shown once the read is over: the governance state's row, or the error above the facts.
        const char* shown;
    } reads[] = {
        {"a state read", false, "p2p_transfer_audit_fact_content_status"},
        {"a failure", true, "p2p_transfer_audit_inline_error"},
    };
    for (const auto& read : reads) {
        SCOPED_TRACE(read.what);
        *answer = false;
        *fail = read.fails;
        // The gate was closed just before this tap, so the governance read can't finish before the
        // rows are recorded and the churn count begins.
        row("audit-received-2")->tap();
        QDialog* editor = nullptr;
        ASSERT_TRUE(test::pumpUntil([&] { return (editor = openDialog(QStringLiteral("p2p_transfer_audit_editor"))) != nullptr; }));
        // Clears deletions still pending from before, so they aren't counted against the read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QHash<QString, QPointer<QWidget>> rows;
        for (const QString& field : fields)
            rows.insert(field, editor->findChild<QWidget*>(QStringLiteral("p2p_transfer_audit_fact_") + field));
        // Both the status row and the error must be there, hidden, before the answer comes; the
        // read may only reveal them.
        QWidget* shown = editor->findChild<QWidget*>(QString::fromLatin1(read.shown));
        ASSERT_NE(shown, nullptr) << "built with the editor";
        EXPECT_FALSE(shown->isVisibleTo(editor)) << "nothing read yet";
        const test::WidgetChurn churn(editor);
        *answer = true;
        ASSERT_TRUE(test::pumpUntil([&] { return shown->isVisibleTo(editor); }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(churn.total(), 0) << churn.destroyedKinds().toStdString();
        for (const QString& field : fields)
            EXPECT_EQ(rows.value(field).data(), editor->findChild<QWidget*>(QStringLiteral("p2p_transfer_audit_fact_") + field))
                << field.toStdString() << " kept its row";
        if (!read.fails) {
            const QList<QLabel*> texts = shown->findChildren<QLabel*>();
            ASSERT_FALSE(texts.isEmpty());
            EXPECT_EQ(texts.first()->text(), QStringLiteral("内容分享状态"));
        }
        // Closing the editor lets the next pass find a newly opened one under the same object
        // name.
        editor->findChild<QPushButton*>(QStringLiteral("p2p_transfer_audit_cancel"))->click();
        ASSERT_TRUE(test::pumpUntil([&] { return !openDialog(QStringLiteral("p2p_transfer_audit_editor")); }));
    }
}

} // namespace
} // namespace tolvane
