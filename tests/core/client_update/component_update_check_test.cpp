#include "core/client_update/component_update_check.h"
#include "core/client_update/node_update_failure.h"
#include "core/async/timeout_error.h"
#include "core/process/bounded_process.h"
#include "core/utils/app_errors.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tolvane {
namespace {

QString failureOf(const nlohmann::json& result)
{
    try {
        ComponentUpdateCheck::fromUpdaterJson(ClientComponent::nodeAgent, QStringLiteral("1.0.0"), result);
    } catch (const FormatError& error) {
        return error.message();
    }
    return {};
}

TEST(ComponentUpdateCheck, TakesTheFirstEntryWithAStringVersion)
{
    const auto result = nlohmann::json::parse(R"({"available": true, "manifest": {"release_id": "r2", "components": [
        "junk", {"name": "node_agent", "version": 3}, {"name": "velaro", "version": "9.0.0"},
        {"name": "node_agent", "version": "2.0.0"}, {"name": "node_agent", "version": "2.5.0"}]}})");
    const ComponentUpdateCheckPtr check =
        ComponentUpdateCheck::fromUpdaterJson(ClientComponent::nodeAgent, QStringLiteral("1.0.0"), result);
    EXPECT_EQ(check->component, ClientComponent::nodeAgent);
    EXPECT_EQ(check->currentVersion, QStringLiteral("1.0.0"));
    EXPECT_EQ(check->version, QStringLiteral("2.0.0"));
    EXPECT_TRUE(check->available);
}

TEST(ComponentUpdateCheck, RefusesOtherShapes)
{
    const struct {
        const char* json;
        const char* failure;
    } cases[] = {
        {R"({"available": true})", "updater 缺少 manifest"},
        {R"({"available": true, "manifest": []})", "updater 缺少 manifest"},
        {R"({"available": true, "manifest": {"release_id": "r"}})", "updater 缺少 components"},
        {R"({"available": true, "manifest": {"release_id": "r", "components": {}}})", "updater 缺少 components"},
        {R"({"available": "true", "manifest": {"release_id": "r", "components": [{"name": "node_agent", "version": "2"}]}})",
         "updater 返回字段无效"},
        {R"({"available": true, "manifest": {"release_id": 7, "components": [{"name": "node_agent", "version": "2"}]}})",
         "updater 返回字段无效"},
        {R"({"available": true, "manifest": {"release_id": "r", "components": [{"name": "velaro", "version": "2"}]}})",
         "updater 返回字段无效"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(failureOf(nlohmann::json::parse(c.json)), QString::fromUtf8(c.failure));
    }
}

TEST(NodeUpdateFailure, DerivesMessageKeyAndDiagnosticIdFromStepAndTimeout)
{
    const struct {
        NodeUpdateStep step;
        std::exception_ptr error;
        const char* key;
        const char* id;
    } cases[] = {
        {NodeUpdateStep::stopping, std::make_exception_ptr(StateError(QStringLiteral("x"))),
         "settings.update.node_stopping_failed", "BV-2020"},
        {NodeUpdateStep::stopping,
         std::make_exception_ptr(BoundedProcessTimeout(QStringLiteral("service_stop"), std::chrono::seconds(10),
                                                       std::nullopt, false, false, true)),
         "settings.update.node_stopping_timeout", "BV-2021"},
        {NodeUpdateStep::applying, std::make_exception_ptr(StateError(QStringLiteral("x"))),
         "settings.update.node_applying_failed", "BV-2022"},
        {NodeUpdateStep::applying, std::make_exception_ptr(TimeoutError(1000)), "settings.update.node_applying_timeout",
         "BV-2023"},
        {NodeUpdateStep::restarting, std::make_exception_ptr(std::runtime_error("x")),
         "settings.update.node_restarting_failed", "BV-2024"},
        {NodeUpdateStep::restarting, std::make_exception_ptr(TimeoutError(1000)),
         "settings.update.node_restarting_timeout", "BV-2025"},
    };
    for (const auto& c : cases) {
        const NodeUpdateFailure failure = NodeUpdateFailure::from(c.step, c.error);
        EXPECT_EQ(failure.messageKey(), QString::fromLatin1(c.key));
        EXPECT_EQ(failure.diagnosticId(), QString::fromLatin1(c.id));
        EXPECT_FALSE(failure.recoveryFailed());
    }
}

}  // namespace
}  // namespace tolvane
