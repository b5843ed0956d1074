/*
 * Fills the fake model service with a fixed set of answers: three speech models in different
 * states, one quarantined snapshot, and operations that report success. installSamplePluginModels
 * builds the messages once and sets them as fallbacks, so no operation changes what a later list
 * call returns. The list is built from model(), which gives each entry the same base, and models()
 * then adds or overrides what sets that entry apart.
 */
#include "testing/fake_plugins/sample_plugin_models.h"

namespace tolvane::test {

namespace {

namespace pc = brivanta::client::plugins::common;
namespace pm = brivanta::client::plugins::management;

// Starts a snapshot with what the three models share. The id goes into both the definition and the
// runtime part, so the two halves name the same model. Compatibility starts as true, and a caller
// describing a model that cannot run has to override it.
pc::ModelSnapshot model(const char* id, const char* name, pc::ModelRuntimeStatus status)
{
    pc::ModelSnapshot snapshot;
    auto* d = snapshot.mutable_definition();
    d->set_model_id(id);
    d->set_display_name(name);
    d->set_family(pc::MODEL_FAMILY_ASR);
    d->set_role(pc::MODEL_ROLE_PRIMARY);
    d->set_selectable(true);
    d->add_languages("zh");
    d->add_languages("en");
    snapshot.mutable_runtime()->set_model_id(id);
    snapshot.mutable_runtime()->set_status(status);
    snapshot.mutable_compatibility()->set_compatible(true);
    return snapshot;
}

pm::ListPluginModelsResponse models()
{
    pm::ListPluginModelsResponse reply;
    pc::ModelSnapshot small = model("whisper-small", "Whisper Small", pc::MODEL_RUNTIME_STATUS_ACTIVE);
    // Set besides the ACTIVE status because the two are separate fields; this is the one entry
    // with the flag.
    small.mutable_runtime()->set_is_active(true);
    small.mutable_definition()->set_description("多语种语音识别，适合日常会议与笔记");
    small.mutable_definition()->set_parameter_size_label("244M");
    small.mutable_definition()->set_artifact_size_bytes(480LL * 1024 * 1024);
    small.mutable_definition()->set_precision(pc::MODEL_PRECISION_FP16);
    small.mutable_definition()->add_supported_devices(pc::MODEL_DEVICE_CPU);
    small.mutable_definition()->add_supported_devices(pc::MODEL_DEVICE_CUDA);
    small.mutable_definition()->set_license("MIT");
    // 2 GiB is 2147483648 bytes, one more than the largest 32-bit signed int, so even this small
    // figure needs the 64-bit literal.
    small.mutable_definition()->mutable_resources()->set_ram_bytes(2LL * 1024 * 1024 * 1024);
    // The pointer refers to an element inside `small`, so the dependency must be filled in before
    // `small` is copied into the reply.
    auto* vad = small.mutable_definition()->add_dependencies();
    vad->set_purpose("语音活动检测");
    vad->set_required(true);
    small.mutable_compatibility()->set_recommendation(pc::MODEL_RECOMMENDATION_RECOMMENDED);
    *reply.add_models() = small;

    // Not installed but compatible, which is the case where a download can be offered; no resource
    // needs are given for it.
    pc::ModelSnapshot turbo = model("whisper-turbo", "Whisper Turbo", pc::MODEL_RUNTIME_STATUS_NOT_INSTALLED);
    turbo.mutable_definition()->set_description("更快的识别，首次使用需下载");
    turbo.mutable_definition()->set_artifact_size_bytes(1600LL * 1024 * 1024);
    turbo.mutable_definition()->add_supported_devices(pc::MODEL_DEVICE_CPU);
    turbo.mutable_compatibility()->set_recommendation(pc::MODEL_RECOMMENDATION_SUPPORTED);
    *reply.add_models() = turbo;

    pc::ModelSnapshot large = model("whisper-large", "Whisper Large", pc::MODEL_RUNTIME_STATUS_NOT_INSTALLED);
    large.mutable_definition()->add_supported_devices(pc::MODEL_DEVICE_CUDA);
    large.mutable_definition()->mutable_resources()->set_vram_bytes(10LL * 1024 * 1024 * 1024);
    // Overrides the default from model(). The verdict, the reason and the figures have to agree:
    // 10 GiB required against 8 GiB available gives insufficient GPU memory. The requirement also
    // repeats the one in the definition's resources, so change both together.
    auto* c = large.mutable_compatibility();
    c->set_compatible(false);
    c->add_reasons(pc::MODEL_COMPATIBILITY_REASON_VRAM_INSUFFICIENT);
    c->set_required_vram_bytes(10LL * 1024 * 1024 * 1024);
    c->set_available_vram_bytes(8LL * 1024 * 1024 * 1024);
    c->set_recommendation(pc::MODEL_RECOMMENDATION_NOT_RECOMMENDED);
    *reply.add_models() = large;
    return reply;
}

pm::ListQuarantinedModelSnapshotsResponse quarantines()
{
    pm::ListQuarantinedModelSnapshotsResponse reply;
    auto* snapshot = reply.add_snapshots();
    snapshot->set_quarantine_id("q-demo-1");
    snapshot->set_original_name("whisper-medium.safetensors");
    snapshot->set_size_bytes(1536LL * 1024 * 1024);
    snapshot->set_reason("签名与发布清单不符");
    return reply;
}

// Wraps a reply whose success flag is set. The type cannot be deduced from the empty argument
// list, so callers name it, and it must be a message with a `success` field.
template <class Reply>
UnaryReply<Reply> succeeded()
{
    Reply reply;
    reply.set_success(true);
    return UnaryReply<Reply>::success(reply);
}

} // namespace

void installSamplePluginModels(FakePluginModelManagementService& service)
{
    service.ListPluginModelsReplies.setFallback(UnaryReply<pm::ListPluginModelsResponse>::success(models()));
    // Stays open without sending an event: model states do not change in the demo.
    service.SubscribePluginModelStatusScripts.setFallback(StreamScript<pm::PluginModelStatusEvent>().stayOpen());
    pm::PluginModelStatusEvent done;
    done.set_sequence(1);
    // The terminal flag marks this as the last event of the operation, so the install is over with
    // its first message; unlike the subscription above, this script is not told to stay open.
    done.set_terminal(true);
    service.InstallPluginModelScripts.setFallback(StreamScript<pm::PluginModelStatusEvent>().message(done));
    service.EnablePluginModelReplies.setFallback(succeeded<pm::PluginModelOperationResponse>());
    service.DisablePluginModelReplies.setFallback(succeeded<pm::PluginModelOperationResponse>());
    service.UninstallPluginModelReplies.setFallback(succeeded<pm::PluginModelOperationResponse>());
    service.CancelPluginModelOperationReplies.setFallback(succeeded<pm::PluginModelOperationResponse>());
    service.ListQuarantinedModelSnapshotsReplies.setFallback(
        UnaryReply<pm::ListQuarantinedModelSnapshotsResponse>::success(quarantines()));
    service.DeleteQuarantinedModelSnapshotReplies.setFallback(succeeded<pm::DeleteQuarantinedModelSnapshotResponse>());
}

} // namespace tolvane::test
