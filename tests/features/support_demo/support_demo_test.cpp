// The support inbox's poll and the telemetry reporter's batches, through the app's own repository
// and transport, are answered by the demo's node agent: feedback sent becomes a case the poll then
// lists, reads and acknowledges, and a batch is accepted whole.

#include "core/telemetry/node_agent_telemetry_transport.h"
#include "features/conversation_tools/reference_files/support/grpc_support_repository.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent_exe/demo_agent_test.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;
namespace sp = brivanta::facade::support;

class SupportDemo : public test::DemoAgentTest {};

TEST_F(SupportDemo, FeedbackSentIsACaseThePollListsReadsAndAcknowledges)
{
    // The repository is built on the fixture's channel provider, so the calls below travel through
    // the app's own client code to the agent.
    GrpcSupportRepository support(channels);
    // Counted before anything is sent, so the later check is relative (this size plus one) and
    // holds even if the agent starts with cases of its own.
    const auto before = waitForTask(support.listCases(sp::SUPPORT_CASE_DELIVERY_ROLE_REPORTER, {}));
    EXPECT_FALSE(before.has_error());

    const sp::SupportCase sent = waitForTask(support.submitFeedback(sp::APP_FEEDBACK_CATEGORY_BUG, QStringLiteral("导入卡住"),
        QStringLiteral("导入两个文件后进度停在 80%"), {}, std::nullopt, false, false, QStringLiteral("op-1")));
    EXPECT_FALSE(sent.case_id().empty());
    // The same operation sent again is the same case.
    const sp::SupportCase resent = waitForTask(support.submitFeedback(sp::APP_FEEDBACK_CATEGORY_BUG, QStringLiteral("导入卡住"),
        QStringLiteral("导入两个文件后进度停在 80%"), {}, std::nullopt, false, false, QStringLiteral("op-1")));
    // Equal ids alone would not rule out a second entry; the size check on the next listing does.
    EXPECT_EQ(resent.case_id(), sent.case_id());

    const auto listed = waitForTask(support.listCases(sp::SUPPORT_CASE_DELIVERY_ROLE_REPORTER, {}));
    // Fatal on a mismatch, because the lines below index case 0 and the list must not be empty
    // there.
    ASSERT_EQ(listed.support_cases_size(), before.support_cases_size() + 1);
    EXPECT_EQ(listed.support_cases(0).case_id(), sent.case_id());
    EXPECT_EQ(listed.support_cases(0).subject(), "导入卡住");
    EXPECT_FALSE(listed.support_cases(0).acknowledged());

    const auto read = waitForTask(support.getCase(QString::fromStdString(sent.case_id()), sp::SUPPORT_CASE_DELIVERY_ROLE_REPORTER));
    // Checked before the content, as a reply without a case would only give protobuf default
    // values.
    ASSERT_TRUE(read.found());
    EXPECT_EQ(read.content(), "导入两个文件后进度停在 80%");

    // The acknowledgement names the status revision just read, so the read has to come first.
    waitForTask(support.acknowledge(QString::fromStdString(sent.case_id()), sp::SUPPORT_CASE_DELIVERY_ROLE_REPORTER,
        read.support_case().status_revision()));
    const auto after = waitForTask(support.listCases(sp::SUPPORT_CASE_DELIVERY_ROLE_REPORTER, {}));
    EXPECT_TRUE(after.support_cases(0).acknowledged());
}

TEST_F(SupportDemo, ATelemetryBatchIsAcceptedWhole)
{
    NodeAgentTelemetryTransport transport(channels);
    brivanta::common::SubmitTelemetryBatchRequest batch;
    batch.set_schema_version(1);
    batch.set_batch_id(std::string(16, '\x07'));
    // Two events with no fields set: the check is on their number, and an accepted count of 2
    // means neither was dropped.
    batch.add_events();
    batch.add_events();
    const auto reply = waitForTask(transport.submit(batch));
    EXPECT_EQ(reply.disposition(), brivanta::common::TELEMETRY_BATCH_DISPOSITION_ACCEPTED);
    EXPECT_EQ(reply.batch_id(), batch.batch_id());
    EXPECT_EQ(reply.accepted_count(), 2U);
}

} // namespace
} // namespace tolvane
