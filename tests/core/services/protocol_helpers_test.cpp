/*
 * Checks two helpers between raw protocol values and typed messages. The number lookup is asked
 * for listed and unlisted numbers of several enums, and gives no value for the unlisted ones. The
 * subject builder is called with empty and with filled route ids, and its message is read back
 * field by field.
 */
#include "core/services/p2p_governance_subject.h"
#include "core/services/protocol_enum.h"

#include "brivanta/client/common/common.pb.h"
#include "brivanta/client/plugins/management/plugin_status.pb.h"
#include "brivanta/common/language.pb.h"
#include "brivanta/common/startup_progress.pb.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(ProtocolEnumFromNumber, KnowsOnlyTheListedNumbers)
{
    using brivanta::common::StartupStep;
    EXPECT_EQ(protocolEnumFromNumber<StartupStep>(24), brivanta::common::STARTUP_STEP_VOICE);
    // Zero is a listed number too, so it must come back as a value and not as "nothing found".
    EXPECT_EQ(protocolEnumFromNumber<StartupStep>(0), brivanta::common::STARTUP_STEP_UNSPECIFIED);
    EXPECT_FALSE(protocolEnumFromNumber<StartupStep>(25));
    EXPECT_FALSE(protocolEnumFromNumber<StartupStep>(-1));

    using brivanta::client::common::WorkerType;
    EXPECT_EQ(protocolEnumFromNumber<WorkerType>(100), brivanta::client::common::WORKER_TYPE_KB_SEARCH);
    // The listed numbers have gaps: 100 is known while 50 and 90 below it are not, so a check
    // against the largest number would not be enough.
    EXPECT_FALSE(protocolEnumFromNumber<WorkerType>(50));
    EXPECT_FALSE(protocolEnumFromNumber<WorkerType>(90));

    EXPECT_EQ(protocolEnumFromNumber<brivanta::client::plugins::management::WorkerStatus>(10),
        brivanta::client::plugins::management::PLUGIN_RUN_STATUS_UPGRADING);
    EXPECT_FALSE(protocolEnumFromNumber<brivanta::client::plugins::management::WorkerStatus>(11));
    EXPECT_FALSE(protocolEnumFromNumber<brivanta::common::Language>(10));
    // The low 32 bits of this number are all zero, so a lookup that narrowed it first would ask
    // about 0 instead.
    EXPECT_FALSE(protocolEnumFromNumber<brivanta::common::Language>(1LL << 40));
}

TEST(GovernanceSubject, AlwaysCarriesBothRouteIdsCopiedUnchanged)
{
    const auto empty = makeGovernanceSubject(QStringLiteral("space-1"), {}, {}, "");
    ASSERT_TRUE(empty.has_logical_file());
    EXPECT_TRUE(empty.logical_file().has_knowledge_base_route_id());
    EXPECT_TRUE(empty.logical_file().has_file_content_route_id());
    EXPECT_EQ(empty.logical_file().file_content_route_id().digest(), "");

    // The digest is raw bytes and starts with a zero byte. The explicit length 2 keeps both bytes,
    // where a plain C string would end before the first.
    const auto subject = makeGovernanceSubject(QStringLiteral("space-1"), {2, 7, std::string("\x00\x01", 2)},
        {3, 8, "file"}, std::string(32, '\x5a'));
    EXPECT_EQ(subject.space_id(), "space-1");
    EXPECT_EQ(subject.logical_file().knowledge_base_route_id().algorithm_version(), 2u);
    EXPECT_EQ(subject.logical_file().knowledge_base_route_id().digest(), std::string("\x00\x01", 2));
    EXPECT_EQ(subject.logical_file().file_content_route_id().key_epoch(), 8u);
    EXPECT_EQ(subject.canonical_file_sha256().size(), 32u);
}

} // namespace
} // namespace tolvane
