/*
 * Scripts the plug-in side of the fake node agent: which plug-ins are installed, what the market
 * offers, the install plans, and the outcome of installing or controlling a plug-in. The helpers
 * build plain messages and scripts, and installSamplePlugins hangs them on the preparation,
 * market, control and status services. Most answers are fallbacks built once, while three handlers
 * compute theirs for each request. No operation alters the lists, so the installed and market data
 * must be kept consistent with each other by hand.
 */
#include "testing/fake_plugins/sample_plugins.h"

namespace tolvane::test {

namespace {

namespace common = brivanta::client::common;
using common::WorkerType;

// Fills the descriptive part that installed and market entries have in common. It writes into a
// message owned by the caller's reply. Tags are appended rather than replaced, so it is meant for
// a fresh entry.
void describe(brivanta::client::plugins::PluginInfo* info, const char* id, WorkerType type, const char* name,
    const char* version, const char* description, std::initializer_list<const char*> tags)
{
    info->set_plugin_id(id);
    info->set_worker_type(type);
    info->set_name(name);
    info->set_version(version);
    info->set_description(description);
    info->set_author("Tolvane");
    for (const char* tag : tags) {
        info->add_tags(tag);
    }
}

// The installed list, read both by the list call and by the plug-in status handler. That handler
// looks an entry up by worker type and takes the first match, so each type should appear here
// once.
pm::ListInstalledPluginsResponse installed()
{
    pm::ListInstalledPluginsResponse reply;
    auto* asr = reply.add_plugins();
    describe(asr->mutable_info(), "asr-local", common::WORKER_TYPE_ASR, "本地语音识别", "1.4.0",
        "离线识别普通话与英语，支持实时听写。", {"语音", "离线"});
    asr->set_run_status(pm::WORKER_STATUS_RUNNING);
    // Of the six entries, this is the only one that sets auto-start.
    asr->set_auto_start(true);
    asr->set_enabled(true);
    auto* tts = reply.add_plugins();
    describe(tts->mutable_info(), "tts-local", common::WORKER_TYPE_TTS, "本地语音合成", "1.1.0",
        "把回答读出来的本地语音，含两种音色。", {"语音"});
    tts->set_run_status(pm::WORKER_STATUS_RUNNING);
    tts->set_enabled(true);
    // The pending update 1.1.0 to 1.2.0 has to match this plug-in's market entry, which gives
    // 1.2.0 as its version and 1.1.0 as the installed one.
    tts->set_update_available(true);
    tts->set_available_version("1.2.0");
    auto* ocr = reply.add_plugins();
    describe(ocr->mutable_info(), "ocr-local", common::WORKER_TYPE_IMAGE_OCR, "图片文字识别", "2.0.1",
        "识别截图与扫描件中的文字和表格。", {"图像", "文字"});
    // The one stopped plug-in, so the list also shows a worker that is enabled yet not running.
    ocr->set_run_status(pm::WORKER_STATUS_STOPPED);
    ocr->set_enabled(true);
    // An earlier version on record gives the rollback call something to go back to: 2.0.1 to
    // 1.9.0.
    ocr->set_previous_version("1.9.0");
    auto* translation = reply.add_plugins();
    describe(translation->mutable_info(), "translation-local", common::WORKER_TYPE_TRANSLATION, "本地翻译", "1.0.0",
        "离线互译两百种语言。", {"文本"});
    translation->set_run_status(pm::WORKER_STATUS_RUNNING);
    translation->set_enabled(true);
    auto* diarization = reply.add_plugins();
    describe(diarization->mutable_info(), "diarization-local", common::WORKER_TYPE_DIARIZATION, "声纹识别", "1.0.0",
        "提取说话人声纹，区分会议中的不同发言人。", {"语音"});
    diarization->set_run_status(pm::WORKER_STATUS_RUNNING);
    diarization->set_enabled(true);
    auto* analysis = reply.add_plugins();
    describe(analysis->mutable_info(), "analysis-local", common::WORKER_TYPE_ANALYSIS, "文本分析", "1.0.0",
        "分词、文本切分、语言检测与实体关系抽取。", {"文本"});
    analysis->set_run_status(pm::WORKER_STATUS_RUNNING);
    analysis->set_enabled(true);
    return reply;
}

// The market list, built anew by each call. It serves the list reply and also the details handler,
// so an entry added here gets its details page without further work.
pm::ListMarketPluginsResponse market()
{
    pm::ListMarketPluginsResponse reply;
    reply.set_page(1);
    reply.set_page_size(100);
    reply.mutable_catalog()->set_scope(pm::PLUGIN_CATALOG_SCOPE_V1_OFFICIAL);
    reply.mutable_catalog()->set_health(pm::PLUGIN_CATALOG_HEALTH_READY);
    reply.mutable_catalog()->set_revision_sha256("demo-catalog-1");
    // Adds one entry to the reply captured by reference. The installed version and the update flag
    // are passed in rather than looked up in installed(), so they must be edited along with that
    // list.
    auto add = [&reply](const char* id, WorkerType type, const char* name, const char* version, const char* description,
                   std::int64_t size, const char* installedVersion, bool update) {
        auto* entry = reply.add_plugins();
        describe(entry->mutable_info(), id, type, name, version, description, {});
        entry->set_package_size(size);
        // Installed is derived from the version text: "1.1.0" has a first character and gives
        // true, while a text that ends at once gives false. The pointer is dereferenced here, so
        // it must not be null.
        entry->set_installed(installedVersion[0] != '\0');
        entry->set_installed_version(installedVersion);
        entry->set_update_available(update);
    };
    add("vlm-local", common::WORKER_TYPE_VLM, "本地视觉理解", "0.9.0", "在本机描述图片内容，回答与图片有关的问题。",
        3LL * 1024 * 1024 * 1024, "", false);
    add("rerank-local", common::WORKER_TYPE_RERANK, "检索重排序", "1.0.0", "为知识库检索结果重新排序。", 420LL * 1024 * 1024,
        "", false);
    // An installed plug-in with a newer release: 1.2.0 offered over 1.1.0, hence the update flag.
    add("tts-local", common::WORKER_TYPE_TTS, "本地语音合成", "1.2.0", "把回答读出来的本地语音，含两种音色。",
        610LL * 1024 * 1024, "1.1.0", true);
    // Installed at the offered version, 1.4.0 on both sides, so no update is flagged.
    add("asr-local", common::WORKER_TYPE_ASR, "本地语音识别", "1.4.0", "离线识别普通话与英语，支持实时听写。",
        880LL * 1024 * 1024, "1.4.0", false);
    // Counted after the last add so the total follows the entries: four now, which fit on the
    // single page of 100.
    reply.set_total(reply.plugins_size());
    return reply;
}

// The install plan for the vision plug-in on a CUDA device, with terms that need the user's
// acceptance. Its id, version and total size repeat the market entry's, so the plan reads as
// belonging to that entry.
pm::GetPluginInstallPlanResponse gpuPlan()
{
    pm::GetPluginInstallPlanResponse plan;
    plan.set_plugin_id("vlm-local");
    plan.set_version("0.9.0");
    plan.set_total_download_bytes(3LL * 1024 * 1024 * 1024);
    plan.set_incremental_download_bytes(2200LL * 1024 * 1024);
    plan.set_selected_runtime_id("cuda12-torch");
    plan.set_planned_execution_device(pm::PLUGIN_EXECUTION_DEVICE_CUDA);
    plan.set_runtime_selection_reason(pm::PLUGIN_RUNTIME_SELECTION_REASON_ACCELERATOR_SELECTED);
    // Appends a layer and returns it, so that a caller can set a field that only some layers have.
    // The pointer belongs to `plan`.
    auto layer = [&plan](pm::PluginInstallLayerType type, const char* id, std::int64_t bytes, bool installed) {
        auto* entry = plan.add_layers();
        entry->set_layer_type(type);
        entry->set_layer_id(id);
        entry->set_download_bytes(bytes);
        entry->set_already_installed(installed);
        return entry;
    };
    layer(pm::PLUGIN_INSTALL_LAYER_TYPE_HOST, "python-host-3.11", 80LL * 1024 * 1024, true);
    layer(pm::PLUGIN_INSTALL_LAYER_TYPE_MODULE, "vlm-local-0.9.0", 120LL * 1024 * 1024, false);
    // The layer id is the plan's selected runtime id, and it comes back in the acceptance binding
    // below; the three must stay the same for the terms to refer to the runtime being installed.
    // Only this layer names an execution device.
    layer(pm::PLUGIN_INSTALL_LAYER_TYPE_RUNTIME, "cuda12-torch", 2000LL * 1024 * 1024, false)
        ->set_execution_device(pm::PLUGIN_EXECUTION_DEVICE_CUDA);
    plan.set_plan_sha256("6f1d2c3b4a5e6f708192a3b4c5d6e7f8091a2b3c4d5e6f708192a3b4c5d6e7f8");
    // The flag and the binding go together: the flag says acceptance is needed, and the binding
    // says who accepts which agreement, for which plug-in version, release and layers.
    plan.set_gpu_acceptance_required(true);
    auto* binding = plan.mutable_gpu_acceptance_binding();
    binding->set_user_id("demo-user");
    // Plug-in id and version repeat the plan's own, since the acceptance is tied to exactly this
    // plug-in and version.
    binding->set_plugin_id("vlm-local");
    binding->set_plugin_version("0.9.0");
    binding->mutable_agreement()->set_agreement_id("nvidia-runtime");
    binding->mutable_agreement()->set_agreement_version("2024.06");
    binding->mutable_agreement()->set_agreement_sha256("a3f1c2d4e5b60718293a4b5c6d7e8f90");
    binding->mutable_release()->set_channel("stable");
    binding->mutable_release()->set_release_id("12.4.1");
    binding->mutable_release()->set_package_index_sha256("77aa88bb99cc00dd11ee22ff33004411");
    binding->mutable_release()->set_notices_subject_sha256("55cc66dd77ee88ff9900aabbccddeeff");
    auto* accepted = binding->add_nvidia_layers();
    accepted->set_layer_type(pm::PLUGIN_INSTALL_LAYER_TYPE_RUNTIME);
    accepted->set_layer_id("cuda12-torch");
    accepted->set_review_subject_sha256("c0ffee00c0ffee00c0ffee00c0ffee00");
    return plan;
}

// The same plan without GPU terms, for every other plug-in.
pm::GetPluginInstallPlanResponse cpuPlan()
{
    // Starts as a full copy, so a field is the same in both plans unless it is reset below.
    pm::GetPluginInstallPlanResponse plan = gpuPlan();
    // Clearing removes the submessage altogether, so a presence check on it is false, in keeping
    // with the flag that follows.
    plan.clear_gpu_acceptance_binding();
    plan.set_gpu_acceptance_required(false);
    plan.clear_layers();
    plan.set_selected_runtime_id("cpu-onnx");
    plan.set_planned_execution_device(pm::PLUGIN_EXECUTION_DEVICE_CPU);
    // Both sizes are equal, which means that nothing of this plan is on the machine yet and all
    // 420 MiB are to be fetched.
    plan.set_total_download_bytes(420LL * 1024 * 1024);
    plan.set_incremental_download_bytes(420LL * 1024 * 1024);
    return plan;
}

// Builds one progress message. Install and upgrade progress are separate generated types with the
// same setters, so the type is a template parameter that the caller has to name.
template <class Progress>
Progress step(int percent, const char* message, bool completed)
{
    Progress progress;
    progress.set_progress(percent);
    progress.set_message(message);
    progress.set_completed(completed);
    return progress;
}

template <class Progress>
StreamScript<Progress> progressScript()
{
    // Percentages rise from 10 to 100 and only the last message is marked completed, so a reader
    // that waits for that flag sees three steps before the end.
    return StreamScript<Progress>()
        .message(step<Progress>(10, "下载插件包", false))
        .message(step<Progress>(55, "解压运行层", false))
        .message(step<Progress>(90, "校验文件", false))
        .message(step<Progress>(100, "安装完成", true));
}

// A successful reply for any message type with a `success` field; the type is named by the caller
// because there is no argument to deduce it from.
template <class Reply>
UnaryReply<Reply> done()
{
    Reply reply;
    reply.set_success(true);
    return UnaryReply<Reply>::success(reply);
}

} // namespace

// Sets answers only and makes no calls itself. The fallback messages are built here, once, while
// the three handlers build theirs when a request comes in.
void installSamplePlugins(FakeNodeAgentServices& services)
{
    // The handler for plug-in status calls installed() again instead of sharing this message; both
    // agree because the function returns the same content every time.
    services.pluginPreparation.ListInstalledPluginsReplies.setFallback(
        UnaryReply<pm::ListInstalledPluginsResponse>::success(installed()));
    services.pluginPreparation.ListMarketPluginsReplies.setFallback(UnaryReply<pm::ListMarketPluginsResponse>::success(market()));
    // Signed in, plans come from the market service: the vision plug-in's carries GPU terms.
    services.pluginMarket.GetPluginInstallPlanReplies.setFallback(
        UnaryReply<pm::GetPluginInstallPlanResponse>::success(gpuPlan()));
    services.pluginPreparation.GetPluginInstallPlanReplies.setFallback(
        UnaryReply<pm::GetPluginInstallPlanResponse>::success(cpuPlan()));
    // Installing is scripted on both services, like the plans above, so it runs the same four
    // steps whichever of the two is asked.
    services.pluginMarket.InstallPluginScripts.setFallback(progressScript<pm::InstallPluginProgress>());
    services.pluginPreparation.InstallPluginScripts.setFallback(progressScript<pm::InstallPluginProgress>());
    services.pluginMarket.UpgradePluginScripts.setFallback(progressScript<pm::UpgradePluginProgress>());
    services.pluginMarket.UninstallPluginReplies.setFallback(done<pm::UninstallPluginResponse>());
    services.pluginMarket.RollbackPluginReplies.setFallback(done<pm::RollbackPluginResponse>());
    // An empty reply lists no acceptances, which agrees with the revoke handler below finding
    // none.
    services.pluginMarket.ListPluginGPUAcceptancesReplies.setFallback(
        UnaryReply<pm::ListPluginGPUAcceptancesResponse>::success({}));
    // The control calls report success but leave the run status in installed() as it is, so a
    // status asked for after a stop is still the listed one.
    services.pluginControl.StartPluginReplies.setFallback(done<pm::StartPluginResponse>());
    services.pluginControl.StopPluginReplies.setFallback(done<pm::StopPluginResponse>());
    services.pluginControl.RestartPluginReplies.setFallback(done<pm::RestartPluginResponse>());
    services.pluginControl.SetPluginAutoStartReplies.setFallback(done<pm::SetPluginAutoStartResponse>());
    services.pluginControl.SetPluginDevicePreferenceReplies.setFallback(done<pm::SetPluginDevicePreferenceResponse>());

    // A market entry's page: what the market lists of it, its description as its read-me.
    services.pluginPreparation.GetMarketPluginDetailsHandler = [](const pm::GetMarketPluginDetailsRequest& request,
                                                                   pm::GetMarketPluginDetailsResponse* reply) {
        // Held in a local because the loop walks a field inside it: iterating over
        // market().plugins() directly would, before C++23, leave the range pointing into a
        // destroyed temporary.
        const pm::ListMarketPluginsResponse listed = market();
        for (const auto& entry : listed.plugins()) {
            // Matches on the plug-in id: "tts-local" yields the 1.2.0 entry, whereas "ocr-local"
            // is installed but not in the market and falls through to the error.
            if (entry.info().plugin_id() == request.plugin_id()) {
                *reply->mutable_plugin() = entry;
                reply->set_readme(entry.info().description());
                *reply->mutable_catalog() = listed.catalog();
                return grpc::Status::OK;
            }
        }
        // A miss is reported inside the reply while the RPC itself returns OK, so a client has to
        // look at the error field and not only at the gRPC status.
        reply->mutable_error()->set_code(common::ERROR_CODE_NOT_FOUND);
        reply->mutable_error()->set_message("no such plug-in in the market");
        return grpc::Status::OK;
    };
    // The sample plug-ins bring their models with them: none is to be prepared.
    services.pluginPreparation.ListPluginModelsReplies.setFallback(UnaryReply<pm::ListPluginModelsResponse>::success({}));
    // No GPU terms were ever accepted, so there is none to revoke.
    services.pluginMarket.RevokePluginGPUAcceptanceHandler = [](const pm::RevokePluginGPUAcceptanceRequest&,
                                                                 pm::RevokePluginGPUAcceptanceResponse* reply) {
        // Same for every request, whatever it names; the parameter is left unnamed because it is
        // not read.
        reply->mutable_error()->set_code(common::ERROR_CODE_NOT_FOUND);
        reply->mutable_error()->set_message("no such GPU acceptance");
        return grpc::Status::OK;
    };
    // An installed plug-in's state as the list says it.
    services.pluginStatus.GetPluginStatusHandler = [](const pm::GetPluginStatusRequest& request, pm::GetPluginStatusResponse* reply) {
        // Kept in a local for the same lifetime reason as in the details handler.
        const pm::ListInstalledPluginsResponse listed = installed();
        for (const auto& plugin : listed.plugins()) {
            // The request names a worker type, not a plug-in id: WORKER_TYPE_IMAGE_OCR gives the
            // stopped status, and WORKER_TYPE_VLM, which is only in the market, gives the
            // not-found error.
            if (plugin.info().worker_type() == request.worker_type()) {
                reply->mutable_status()->set_work_type(request.worker_type());
                reply->mutable_status()->set_run_status(plugin.run_status());
                return grpc::Status::OK;
            }
        }
        reply->mutable_error()->set_code(common::ERROR_CODE_NOT_FOUND);
        reply->mutable_error()->set_message("no such plug-in installed");
        return grpc::Status::OK;
    };
}

} // namespace tolvane::test
