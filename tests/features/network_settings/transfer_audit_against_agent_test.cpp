// The transfer audit list and editor against the fake node agent's sample records: a note and
// tags saved with the version the editor opened with, the row replaced by the saved record, and an
// export written by the node agent and accepted once its receipt holds.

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

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::openDialog;

class TransferAuditAgainstAgentTest : public ::testing::Test {
protected:
    TransferAuditAgainstAgentTest()
    {
        test::serveSampleTransferRecords(p2p);
        server.addService(&p2p);
        server.start();
        channels.connectTo(server);
        TransferAuditContext context;
        context.spaceId = QStringLiteral("personal");
        context.service = &service;
        context.feedback = &feedback;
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
        list.reset();
        test::drainCalls(server, channels.currentChannel());
    }

    SettingsTile* row(const char* auditId) const
    {
        return list->findChild<SettingsTile*>(MCPDebugKeys::p2pTransferAuditRecord(QString::fromLatin1(auditId)));
    }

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
    ASSERT_TRUE(test::pumpUntil([&] { return (editor = openDialog(QStringLiteral("p2p_transfer_audit_editor"))) != nullptr; }));
    auto* note = editor->findChild<QPlainTextEdit*>(QStringLiteral("p2p_transfer_audit_note"));
    auto* tags = editor->findChild<QLineEdit*>(QStringLiteral("p2p_transfer_audit_tags"));
    EXPECT_EQ(tags->text(), QStringLiteral("财务"));
    note->setPlainText(QStringLiteral("  已核对  "));
    tags->setText(QStringLiteral(" 财务 , ,年度,"));
    editor->findChild<QPushButton*>(QStringLiteral("p2p_transfer_audit_save"))->click();
    ASSERT_TRUE(test::pumpUntil([&] { return !openDialog(QStringLiteral("p2p_transfer_audit_editor")); }));
    const auto sent = p2p.updateAudit.requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.at(0).local_note(), "  已核对  ");
    ASSERT_EQ(sent.at(0).tags_size(), 2);
    EXPECT_EQ(sent.at(0).tags(1), "年度");
    EXPECT_EQ(sent.at(0).expected_updated_at_unix_ms(), test::sampleTransferAudits("personal").at(1).metadata().updated_at_unix_ms());
    ASSERT_TRUE(test::pumpUntil([&] {
        for (const auto& record : list->records())
            if (record.facts().audit_id() == "audit-received-2")
                return record.metadata().local_note() == "  已核对  ";
        return false;
    }));
    ASSERT_TRUE(feedback.state().has_value());
    EXPECT_EQ(feedback.state()->message, QStringLiteral("传输审计备注已保存"));
}

TEST_F(TransferAuditAgainstAgentTest, AnExportIsWrittenByTheNodeAgentAndReported)
{
    ASSERT_TRUE(test::pumpUntil([&] { return row("audit-sent-1") != nullptr; }));
    row("audit-sent-1")->tap();
    QDialog* editor = nullptr;
    ASSERT_TRUE(test::pumpUntil([&] { return (editor = openDialog(QStringLiteral("p2p_transfer_audit_editor"))) != nullptr; }));
    // A sender under review may ask for a review.
    ASSERT_TRUE(test::pumpUntil([&] {
        return !editor->findChild<QPushButton*>(QStringLiteral("p2p_transfer_audit_counter_notice"))->isHidden();
    }));
    editor->findChild<QPushButton*>(QStringLiteral("p2p_transfer_audit_export"))->click();
    const QString expected = folder.filePath(QStringLiteral("p2p-transfer-audit-audit-sent-1.pb"));
    ASSERT_TRUE(test::pumpUntil([&] { return feedback.state().has_value(); }));
    EXPECT_EQ(suggestions, QStringList{QStringLiteral("p2p-transfer-audit-audit-sent-1.pb")});
    EXPECT_EQ(feedback.state()->message, QStringLiteral("传输审计已导出：") + expected);
    EXPECT_GT(QFileInfo(expected).size(), 0);
    editor->findChild<QPushButton*>(QStringLiteral("p2p_transfer_audit_cancel"))->click();
    ASSERT_TRUE(test::pumpUntil([&] { return !openDialog(QStringLiteral("p2p_transfer_audit_editor")); }));
}

} // namespace
} // namespace tolvane
