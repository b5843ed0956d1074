// A knowledge base's visual index saved through the app's own service against the demo's node
// agent is what the next read finds: switched off, it reads off (and on again, on), other bases
// keep theirs, and each save moves the revision on.

#include "features/knowledge/data/visual/grpc_visual_service.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent_exe/demo_agent_test.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;

class KnowledgeVisualDemo : public test::DemoAgentTest {
protected:
    VisualConfigurationSnapshot read(const std::string& base)
    {
        SearchRpcScope scope;
        return waitForTask(visual.configuration(authority, scope, base));
    }
    VisualConfigurationSnapshot save(const VisualConfiguration& loaded, bool enabled, const std::string& model)
    {
        SearchRpcScope scope;
        return waitForTask(visual.configure(authority, scope, loaded, enabled, model));
    }

    const VisualAuthority authority{1, "profile-1", 1, "personal"};
    GrpcVisualService visual{channels};
};

TEST_F(KnowledgeVisualDemo, ASavedVisualIndexIsWhatTheNextReadFinds)
{
    const VisualConfigurationSnapshot first = read("kb-handbook");
    ASSERT_TRUE(first.configuration.enabled) << "the demo's bases start with the visual index on";
    const std::string model = first.builtinIdentity.key;

    const VisualConfigurationSnapshot off = save(first.configuration, false, model);
    EXPECT_FALSE(off.configuration.enabled);
    EXPECT_NE(off.configuration.revision, first.configuration.revision);
    EXPECT_EQ(read("kb-handbook").configuration, off.configuration);
    EXPECT_TRUE(read("kb-research").configuration.enabled) << "another base keeps its own";

    const VisualConfigurationSnapshot on = save(off.configuration, true, model);
    EXPECT_TRUE(read("kb-handbook").configuration.enabled);
    EXPECT_EQ(read("kb-handbook").configuration.revision, on.configuration.revision);
}

} // namespace
} // namespace tolvane
