// The plug-in records made from their messages and the protocol mappings behind them.

#include "features/plugins/domain/installed_plugin.h"
#include "features/plugins/domain/plugin_gpu_acceptance.h"
#include "features/plugins/domain/plugin_install_plan.h"
#include "features/plugins/domain/plugin_operation_state.h"
#include "features/plugins/domain/plugin_runtime_status.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace pm = brivanta::client::plugins::management;
namespace common = brivanta::client::common;

// Feeds protobuf messages and raw enum numbers to the conversion functions of the plug-in records
// and checks what comes out, with no worker or store involved. Two questions run through the
// tests: what an absent field becomes, and where an unknown number lands. Messages are often
// changed and converted again within one test, so later checks build on fields set earlier. The
// last tests cover small helpers, such as request ids, percentages and the copying of the
// operation state.
TEST(PluginRecords, RunStatusFromEveryWorkerStatus)
{
    // The keys are plain ints, so the bare 11 can stand beside the named values; it falls back to
    // stopped. Stopping and unreachable also read as stopped, while disconnected and silent remain
    // states of their own.
    const std::vector<std::pair<int, PluginRunStatus>> cases{
        {pm::WORKER_STATUS_UNSPECIFIED, PluginRunStatus::stopped},
        {pm::WORKER_STATUS_STARTING, PluginRunStatus::starting},
        {pm::WORKER_STATUS_RUNNING, PluginRunStatus::connected},
        {pm::WORKER_STATUS_STOPPING, PluginRunStatus::stopped},
        {pm::WORKER_STATUS_STOPPED, PluginRunStatus::stopped},
        {pm::WORKER_STATUS_ERROR, PluginRunStatus::error},
        {pm::WORKER_STATUS_UNREACHABLE, PluginRunStatus::stopped},
        {pm::WORKER_STATUS_NOT_INSTALLED, PluginRunStatus::notInstalled},
        {pm::WORKER_STATUS_DISCONNECTED, PluginRunStatus::disconnected},
        {pm::WORKER_STATUS_SILENT, PluginRunStatus::silent},
        {pm::PLUGIN_RUN_STATUS_UPGRADING, PluginRunStatus::upgrading},
        {11, PluginRunStatus::stopped},
    };
    for (const auto& [number, expected] : cases) {
        EXPECT_EQ(runStatusFromPb(number), expected) << number;
    }
    // A silent worker still counts as running, but one that is starting does not yet.
    EXPECT_TRUE(isRunning(PluginRunStatus::silent));
    EXPECT_FALSE(isRunning(PluginRunStatus::starting));
}

TEST(PluginRecords, PreferenceDeviceReasonAndCategoryMappings)
{
    EXPECT_EQ(devicePreferenceFromPb(pm::PLUGIN_DEVICE_PREFERENCE_UNSPECIFIED), PluginDevicePreference::automatic);
    EXPECT_EQ(devicePreferenceFromPb(pm::PLUGIN_DEVICE_PREFERENCE_GPU_PREFERRED), PluginDevicePreference::gpuPreferred);
    // The mapping is not symmetrical: unspecified is read as automatic, but automatic is written
    // as the explicit AUTO value.
    EXPECT_EQ(devicePreferenceToPb(PluginDevicePreference::automatic), pm::PLUGIN_DEVICE_PREFERENCE_AUTO);
    EXPECT_EQ(devicePreferenceToPb(PluginDevicePreference::cpuPreferred), pm::PLUGIN_DEVICE_PREFERENCE_CPU_PREFERRED);
    EXPECT_EQ(executionDeviceFromPb(pm::PLUGIN_EXECUTION_DEVICE_UNSPECIFIED), PluginExecutionDevice::unknown);
    EXPECT_EQ(executionDeviceFromPb(pm::PLUGIN_EXECUTION_DEVICE_MPS), PluginExecutionDevice::mps);
    EXPECT_EQ(selectionReasonFromPb(6), PluginRuntimeSelectionReason::acceleratorFailure);
    // Fixes the number behind the enumerator: inserting a value before it would shift it and break
    // the match with the numbers in the messages.
    EXPECT_EQ(static_cast<int>(PluginRuntimeSelectionReason::acceleratorRuntimeNotInstalled), 5);
    // One past the last known reason, 6, so it must read as unknown and not be cast blindly.
    EXPECT_EQ(selectionReasonFromPb(7), PluginRuntimeSelectionReason::unknown);

    const std::vector<std::pair<WorkerType, PluginCategory>> categories{
        {common::WORKER_TYPE_ANALYSIS, PluginCategory::analysis},
        {common::WORKER_TYPE_IMAGE_EMBEDDING, PluginCategory::embedding},
        {common::WORKER_TYPE_RERANK, PluginCategory::ai},
        {common::WORKER_TYPE_IMAGE_OCR, PluginCategory::processing},
        {common::WORKER_TYPE_DIARIZATION, PluginCategory::utility},
        {common::WORKER_TYPE_KB_SEARCH, PluginCategory::utility},
    };
    for (const auto& [type, category] : categories) {
        EXPECT_EQ(categoryFromWorkerType(type), category) << type;
    }
}

TEST(PluginRecords, PackageSizeTexts)
{
    // Gigabytes get two decimals, the smaller units one. 1048575 stays in KB, since the unit is
    // picked before rounding.
    const std::vector<std::pair<std::int64_t, QString>> cases{
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {1048575, "1024.0 KB"},
        {1048576, "1.0 MB"},
        {1073741824, "1.00 GB"},
        {2147483648, "2.00 GB"},
    };
    for (const auto& [bytes, expected] : cases) {
        MarketPlugin entry;
        entry.packageSize = bytes;
        EXPECT_EQ(entry.formattedPackageSize(), expected) << bytes;
    }
}

TEST(PluginRecords, MarketEntryKeepsEmptyTextsAsNone)
{
    pm::MarketPluginInfo message;
    message.mutable_info()->set_plugin_id("asr");
    message.mutable_info()->set_worker_type(common::WORKER_TYPE_ASR);
    message.set_package_size(42);
    const MarketPlugin entry = MarketPlugin::fromPb(message);
    // An unset protobuf string reads as empty; the record turns that into no value, so callers can
    // test for presence.
    EXPECT_FALSE(entry.installedVersion);
    EXPECT_FALSE(entry.changelog);
    EXPECT_EQ(entry.info.category, PluginCategory::ai);

    // Makes a market entry from installed info alone: it is marked installed, and its size is 0
    // because the info has none to give.
    const MarketPlugin stand = MarketPlugin::forInstalled(entry.info);
    EXPECT_TRUE(stand.installed);
    EXPECT_EQ(stand.packageSize, 0);
}

TEST(PluginRecords, InstalledEntryTakesTheLiveStatusOfItsWorkerType)
{
    pm::InstalledPluginInfo message;
    message.mutable_info()->set_plugin_id("tts");
    message.mutable_info()->set_worker_type(common::WORKER_TYPE_TTS);
    message.set_run_status(pm::WORKER_STATUS_STOPPED);
    EXPECT_EQ(InstalledPlugin::fromPb(message, {}).status, PluginRunStatus::stopped);
    // The map of live states is looked up by worker type and wins over the stopped status in the
    // message; with an empty map the message's status stands.
    const InstalledPlugin live = InstalledPlugin::fromPb(message, {{common::WORKER_TYPE_TTS, PluginRunStatus::connected}});
    EXPECT_EQ(live.status, PluginRunStatus::connected);
    EXPECT_EQ(live.installedAt.toMSecsSinceEpoch(), 0) << "an absent install time reads as the epoch";
    // Unlike the install time, an absent update time stays empty.
    EXPECT_FALSE(live.updatedAt);
    EXPECT_FALSE(live.canRollback());
    // A previous version is what makes a rollback possible.
    message.set_previous_version("1.0");
    EXPECT_TRUE(InstalledPlugin::fromPb(message, {}).canRollback());

    pm::InstalledPluginInfo bare;
    // Without info the worker type would read as unspecified, and the map below has an entry for
    // exactly that type. It must not be applied, so error has to win over connected.
    bare.set_run_status(pm::WORKER_STATUS_ERROR);
    EXPECT_EQ(InstalledPlugin::fromPb(bare, {{common::WORKER_TYPE_UNSPECIFIED, PluginRunStatus::connected}}).status,
        PluginRunStatus::error)
        << "an entry without info keeps its own status";
}

TEST(PluginRecords, RuntimeStatusNeverCarriesTheWorkersText)
{
    pm::PluginRuntimeStatus message;
    message.set_run_status(pm::WORKER_STATUS_RUNNING);
    EXPECT_FALSE(PluginRuntimeStatus::fromPb(message).errorMessage);
    EXPECT_FALSE(PluginRuntimeStatus::fromPb(message).runtimeId);
    // The worker's text may contain paths, so the record only keeps that there was an error and
    // puts a text of its own in its place.
    message.set_error_message("/home/me/secret.bin missing");
    const auto record = PluginRuntimeStatus::fromPb(message);
    ASSERT_TRUE(record.errorMessage);
    EXPECT_FALSE(record.errorMessage->contains("secret"));
    EXPECT_FALSE(record.errorMessage->isEmpty());
}

TEST(PluginRecords, PlanLayersAndGpuTerms)
{
    pm::GetPluginInstallPlanResponse message;
    // Set without a binding: the flag alone must not produce terms.
    message.set_gpu_acceptance_required(true);
    message.set_planned_execution_device(pm::PLUGIN_EXECUTION_DEVICE_UNSPECIFIED);
    auto* layer = message.add_layers();
    layer->set_layer_type(pm::PLUGIN_INSTALL_LAYER_TYPE_UNSPECIFIED);
    message.add_layers()->set_layer_type(pm::PLUGIN_INSTALL_LAYER_TYPE_OVERLAY);
    PluginInstallPlan plan = PluginInstallPlan::fromPb(message);
    EXPECT_FALSE(plan.gpuAcceptance) << "no binding, no terms, whatever the required flag says";
    EXPECT_EQ(plan.executionDevice, PluginExecutionDevice::unknown);
    ASSERT_EQ(plan.layers.size(), 2u);
    // A layer of unspecified type reads as root metadata, not as unknown.
    EXPECT_EQ(plan.layers[0].layerType, PluginInstallLayerType::rootMetadata);
    EXPECT_EQ(plan.layers[1].layerType, PluginInstallLayerType::overlay);

    message.set_plan_sha256("abcdef0123456789");
    // From here on there are terms, and the required flag set at the top of the test now takes
    // effect through them.
    auto* binding = message.mutable_gpu_acceptance_binding();
    binding->set_user_id("u1");
    binding->mutable_agreement()->set_agreement_sha256("agree");
    binding->add_nvidia_layers()->set_layer_type(pm::PLUGIN_INSTALL_LAYER_TYPE_HOST);
    binding->add_nvidia_layers()->set_layer_type(pm::PLUGIN_INSTALL_LAYER_TYPE_OVERLAY);
    plan = PluginInstallPlan::fromPb(message);
    ASSERT_TRUE(plan.gpuAcceptance);
    // The host layer of the message is called runtime in the record.
    EXPECT_EQ(plan.gpuAcceptance->nvidiaLayers[0].layerType, PluginInstallLayerType::runtime);
    EXPECT_EQ(plan.gpuAcceptance->nvidiaLayers[1].layerType, PluginInstallLayerType::overlay);

    const auto consent = PluginGPUInstallConfirmation::forTerms(*plan.gpuAcceptance, true, 1234);
    EXPECT_TRUE(consent.agreeAndDownload);
    // The id joins the number passed in with the first 12 characters of the plan digest set above.
    EXPECT_EQ(consent.requestId, "gpu-install-1234-abcdef012345");
    EXPECT_EQ(consent.toPb().agreement_sha256(), "agree");
    // The caller still passes true below, but without a need for acceptance the confirmation must
    // not claim an agreement.
    plan.gpuAcceptance->acceptanceRequired = false;
    EXPECT_FALSE(PluginGPUInstallConfirmation::forTerms(*plan.gpuAcceptance, true, 1).agreeAndDownload)
        << "terms already accepted send no agreement";
}

TEST(PluginRecords, RequestIds)
{
    EXPECT_EQ(gpuInstallRequestId(7, "0123456789abcdef"), "gpu-install-7-0123456789ab");
    // Only the plan digest is cut to 12 characters; the acceptance id in the revoke request is
    // used in full.
    EXPECT_EQ(gpuInstallRequestId(7, "short"), "gpu-install-7-short") << "a short digest is taken whole";
    EXPECT_EQ(gpuRevokeRequestId(1700000000000000, "acc-1"), "gpu-revoke-1700000000000000-acc-1");
}

TEST(PluginRecords, AuditRecordStatusAndTime)
{
    pm::PluginGPUAcceptanceRecord record;
    record.set_acceptance_id("a1");
    record.mutable_binding()->set_plugin_id("asr");
    // Casting a bare number lets the test pass a state without naming an enumerator; it must read
    // as unknown.
    record.set_state(static_cast<pm::PluginGPUAcceptanceState>(9));
    auto row = PluginGPUAcceptanceAuditRecord::fromPb(record);
    EXPECT_EQ(row.status, PluginGPUAcceptanceStatus::unknown);
    // An absent acceptance time gives no value, whereas an installed plug-in's absent install time
    // reads as the epoch.
    EXPECT_FALSE(row.acceptedAt);
    record.set_state(pm::PLUGIN_GPU_ACCEPTANCE_STATE_REVOKED);
    record.mutable_accepted_at()->set_seconds(10);
    row = PluginGPUAcceptanceAuditRecord::fromPb(record);
    EXPECT_EQ(row.status, PluginGPUAcceptanceStatus::revoked);
    ASSERT_TRUE(row.acceptedAt);
    EXPECT_EQ(row.acceptedAt->toSecsSinceEpoch(), 10);
    EXPECT_EQ(row.pluginId, "asr");
}

TEST(PluginRecords, OperationStateCopyKeepsOnlyTheStickyFields)
{
    PluginOperationState state;
    state.isLoading = true;
    state.pluginId = "p";
    state.canRetry = true;
    state.error = "e";
    state.progress = 0.5;
    // Loading, plug-in id and retry carry over when they are not named. Error, progress and
    // message do not, so a caller who wants to keep one has to pass it again; a finished step thus
    // cannot show an old error.
    const PluginOperationState copy = state.copyWith({.message = "done"});
    EXPECT_TRUE(copy.isLoading);
    EXPECT_EQ(copy.pluginId, "p");
    EXPECT_TRUE(copy.canRetry);
    EXPECT_FALSE(copy.error);
    EXPECT_FALSE(copy.progress);
    EXPECT_EQ(copy.message, "done");
}

TEST(PluginRecords, OverlayPercentRoundsHalvesAwayFromZero)
{
    // 0.125 is 12.5 percent and gives 13, where rounding halves to even would give 12. 0.999
    // already shows 100, so a shown 100 does not prove that the work is finished.
    const std::vector<std::pair<double, int>> cases{{0.0, 0}, {0.004, 0}, {0.005, 1}, {0.125, 13}, {0.999, 100}, {1.0, 100}};
    for (const auto& [progress, percent] : cases) {
        EXPECT_EQ(overlayPercent(progress), percent) << progress;
    }
    // No progress gives no percentage, which keeps it apart from 0.
    EXPECT_FALSE(overlayPercent(std::nullopt));
}

TEST(PluginRecords, FailureFromAThrownValue)
{
    // An ordinary exception carries no error code of its own, so it is reported as an internal
    // error that may be tried again.
    const auto other = PluginOperationFailure::fromObject(std::make_exception_ptr(std::runtime_error("x")));
    EXPECT_EQ(other.code, common::ERROR_CODE_INTERNAL_ERROR);
    EXPECT_TRUE(other.retryable);
}

} // namespace
} // namespace tolvane
