// The details of one market entry: the entry, readme and dependencies of the reply, and the
// refusals for a non-canonical id, no connection, a failed reply, a missing or foreign entry.

#include "tests/features/plugins/state/plugin_state_fixture.h"

#include "features/plugins/state/market_plugin_details_loader.h"

namespace tolvane {
namespace {

// Loads the details of one market entry through the fake node agent and checks the mapped result
// or the text of the failure. A test queues a reply, runs the loader to its end and then reads the
// result or the recorded request. The loader refuses a bad id or a missing connection before
// sending; the other failures are judged from the reply. This builder makes a complete reply in
// which only the id varies, so a foreign entry is just another id.
pm::GetMarketPluginDetailsResponse detailsReply(const std::string& id)
{
    pm::GetMarketPluginDetailsResponse reply;
    reply.mutable_plugin()->mutable_info()->set_plugin_id(id);
    reply.mutable_plugin()->mutable_info()->set_worker_type(common::WORKER_TYPE_VLM);
    reply.set_readme("# 视觉理解");
    auto* dependency = reply.add_dependencies();
    dependency->set_worker_type(common::WORKER_TYPE_IMAGE_OCR);
    dependency->set_version_requirement(">=1.2");
    return reply;
}

class MarketPluginDetailsTest : public PluginStateFixture {
protected:
    // Turns the exception into its text. A load that succeeds gives an empty string, which cannot
    // match any of the expected sentences.
    QString failureOf(const QString& id)
    {
        try {
            testing::waitForTask(loadMarketPluginDetails(service, steered.session(), id));
        } catch (const std::exception& error) {
            return QString::fromUtf8(error.what());
        }
        return {};
    }
};

TEST_F(MarketPluginDetailsTest, TheReplysEntryReadmeAndDependencies)
{
    agent.services.pluginPreparation.GetMarketPluginDetailsReplies.push(
        UnaryReply<pm::GetMarketPluginDetailsResponse>::success(detailsReply("vlm")));
    const MarketPluginDetails details = testing::waitForTask(loadMarketPluginDetails(service, steered.session(), "vlm"));
    EXPECT_EQ(agent.services.pluginPreparation.GetMarketPluginDetailsRequests.last()->plugin_id(), "vlm");
    EXPECT_EQ(details.plugin.info.workerType, common::WORKER_TYPE_VLM);
    EXPECT_EQ(details.readme, "# 视觉理解");
    ASSERT_EQ(details.dependencies.size(), 1u);
    // Compares the whole dependency, so both the worker type and the version requirement must
    // survive the mapping.
    EXPECT_EQ(details.dependencies[0], (PluginDependency{common::WORKER_TYPE_IMAGE_OCR, ">=1.2"}));
}

TEST_F(MarketPluginDetailsTest, RefusalsAndInconsistentRepliesFailWithTheirTexts)
{
    EXPECT_EQ(failureOf(""), "插件详情 ID 非规范");
    // A leading space is refused, not trimmed away.
    EXPECT_EQ(failureOf(" vlm"), "插件详情 ID 非规范");
    // The id is valid here, so the connection is the only reason left to refuse.
    steered.connected = false;
    EXPECT_EQ(failureOf("vlm"), "服务未连接");
    steered.connected = true;
    // Counted before the first reply is queued, so it covers all three refusals above.
    EXPECT_EQ(agent.services.pluginPreparation.GetMarketPluginDetailsRequests.size(), 0u) << "refused before any call";

    // An otherwise empty reply carries neither an entry nor an error, so the missing entry itself
    // is the failure.
    agent.services.pluginPreparation.GetMarketPluginDetailsReplies.push(
        UnaryReply<pm::GetMarketPluginDetailsResponse>::success(pm::GetMarketPluginDetailsResponse()));
    EXPECT_EQ(failureOf("vlm"), "插件详情缺少权威条目");
    // The reply is complete but is for "ocr" while "vlm" was asked for; the two ids must be equal.
    agent.services.pluginPreparation.GetMarketPluginDetailsReplies.push(
        UnaryReply<pm::GetMarketPluginDetailsResponse>::success(detailsReply("ocr")));
    EXPECT_EQ(failureOf("vlm"), "插件详情 canonical identity 漂移");
    // This reply has an error and also lacks the entry. The error has to win, or the user would
    // read about a missing entry instead of the real cause.
    pm::GetMarketPluginDetailsResponse failed;
    failed.mutable_error()->set_code(common::ERROR_CODE_PLUGIN_NOT_FOUND);
    agent.services.pluginPreparation.GetMarketPluginDetailsReplies.push(UnaryReply<pm::GetMarketPluginDetailsResponse>::success(failed));
    const QString publicFailure = failureOf("vlm");
    // The wording is left open here: it must exist and differ from the missing-entry text.
    EXPECT_FALSE(publicFailure.isEmpty());
    EXPECT_NE(publicFailure, "插件详情缺少权威条目");
}

} // namespace
} // namespace tolvane
