/*
 * Plays the installation of built-in models and works out which models a set of tasks needs. The
 * models are fixed constants; what changes is the set of installed ids, guarded by a mutex. An
 * install streams timed progress and records the id at the end, and a plan built afterwards counts
 * that model as ready. Both plan calls only translate their request into tasks and flags and leave
 * the rest to planFor.
 */
#include "testing/fake_models/demo_preparation.h"

#include <QCryptographicHash>

#include <algorithm>
#include <thread>

namespace tolvane::test {

namespace {

constexpr const char* kCatalogRevision = "demo-catalog-1";

// One entry of the fixed model table. The code refers to entries by address, so each model must
// exist only once.
struct DemoModel {
    const char* id;
    const char* name;
    std::uint64_t bytes;
    // Present and verified from the start.
    bool present;
};

// Sizes are written in MiB and shifted to bytes: 96ull << 20 is 100663296.
const DemoModel kTextEmbedding{"demo-text-embedding", "文本向量模型", 96ull << 20, true};
const DemoModel kReranker{"demo-reranker", "资料重排模型", 48ull << 20, true};
const DemoModel kOcr{"PaddlePaddle/PP-OCRv6_small", "PP-OCRv6 small", 18ull << 20, true};
const DemoModel kImageText{"demo-image-text", "图文向量模型", 150ull << 20, false};
const DemoModel kAsr{"demo-asr", "语音识别模型", 72ull << 20, false};
const DemoModel kTts{"demo-tts", "语音合成模型", 64ull << 20, false};
const DemoModel kWakeWord{"demo-wake-word", "语音唤醒模型", 4ull << 20, false};
const DemoModel kClassifier{"demo-file-classifier", "文件分类模型", 12ull << 20, false};
// Lookup by id goes through this list, so a model left out of it cannot be installed even if a
// plan names it.
const DemoModel* const kModels[] = {&kTextEmbedding, &kReranker, &kOcr, &kImageText, &kAsr, &kTts, &kWakeWord, &kClassifier};

// Compares the text of the ids and returns null for an unknown one. The result points to a
// constant and needs no lock.
const DemoModel* findModel(const std::string& id)
{
    const auto found = std::find_if(std::begin(kModels), std::end(kModels), [&](const DemoModel* model) { return id == model->id; });
    return found == std::end(kModels) ? nullptr : *found;
}

bool has(const std::vector<fm::PreparationTask>& tasks, fm::PreparationTask task)
{
    return std::find(tasks.begin(), tasks.end(), task) != tasks.end();
}

} // namespace

DemoBuiltinModels::DemoBuiltinModels(fm::ListBuiltinModelsResponse catalogue, std::chrono::milliseconds eventInterval)
    : catalogue_(std::move(catalogue)), eventInterval_(eventInterval)
{
}

// True for models present from the start and for those installed during this run. Takes mutex_
// itself, so it must not be called with the lock held.
bool DemoBuiltinModels::installed(const std::string& modelId) const
{
    const DemoModel* model = findModel(modelId);
    std::lock_guard lock(mutex_);
    return (model && model->present) || installed_.count(modelId) > 0;
}

grpc::Status DemoBuiltinModels::ListBuiltinModels(grpc::ServerContext*, const fm::ListBuiltinModelsRequest*,
    fm::ListBuiltinModelsResponse* response)
{
    *response = catalogue_;
    return grpc::Status::OK;
}

// Sends 13 events: preparing, ten download steps, verifying and completed. With an interval of 100
// ms that takes about 1.3 seconds. A cancel before the id is recorded leaves the model missing,
// and the next install starts again from zero.
grpc::Status DemoBuiltinModels::InstallBuiltinModel(grpc::ServerContext* context,
    const fm::InstallBuiltinModelRequest* request, grpc::ServerWriter<fm::BuiltinModelProgress>* writer)
{
    const DemoModel* model = findModel(request->model_id());
    if (!model)
        return grpc::Status(grpc::StatusCode::NOT_FOUND, "model not found");
    // Waits first and then checks for a cancel, so one that arrives during the pause is noticed
    // before writing. False means the client cancelled or the stream is broken, and the caller
    // should stop.
    const auto send = [&](fm::BuiltinModelStage stage, std::uint64_t downloaded) {
        if (eventInterval_.count() > 0)
            std::this_thread::sleep_for(eventInterval_);
        if (context->IsCancelled())
            return false;
        fm::BuiltinModelProgress progress;
        progress.set_model_id(model->id);
        progress.set_stage(stage);
        progress.set_downloaded_bytes(downloaded);
        progress.set_total_bytes(model->bytes);
        return writer->Write(progress);
    };
    if (!send(fm::BUILTIN_MODEL_STAGE_PREPARING, 0))
        return grpc::Status::CANCELLED;
    constexpr int kSteps = 10;
    for (int step = 1; step <= kSteps; ++step) {
        // Multiplies before dividing so that the last step reaches the exact size: for 75497472
        // bytes step 1 gives 7549747 and step 10 gives 75497472. Dividing first would end 2 bytes
        // short.
        if (!send(fm::BUILTIN_MODEL_STAGE_DOWNLOADING, model->bytes * step / kSteps))
            return grpc::Status::CANCELLED;
    }
    if (!send(fm::BUILTIN_MODEL_STAGE_VERIFYING, model->bytes))
        return grpc::Status::CANCELLED;
    {
        std::lock_guard lock(mutex_);
        // Recorded before COMPLETED is sent, so a client that asks for a plan on that event
        // already sees the model as ready.
        installed_.insert(model->id);
    }
    // The result is not needed: the model counts as installed even if the client has gone.
    send(fm::BUILTIN_MODEL_STAGE_COMPLETED, model->bytes);
    return grpc::Status::OK;
}

// Collects the models for the tasks, then reports each one's state and the sums. Text knowledge
// alone needs two present models: 0 bytes remaining, 144 MiB installed. Adding image search brings
// in a missing one of 150 MiB: 150 MiB remaining, 294 MiB installed. No tasks give a plan without
// resources.
fm::PreparationPlan DemoBuiltinModels::planFor(const std::vector<fm::PreparationTask>& tasks, bool classification,
    bool wakeWord) const
{
    std::vector<const DemoModel*> needed;
    // Adds a model once, however many tasks ask for it; comparing addresses is enough because each
    // model is a single constant.
    const auto need = [&](const DemoModel& model) {
        if (std::find(needed.begin(), needed.end(), &model) == needed.end())
            needed.push_back(&model);
    };
    // Scanned documents and image search build on text knowledge, so each of the three brings in
    // the embedding and reranking models.
    const bool knowledge = has(tasks, fm::PREPARATION_TASK_TEXT_KNOWLEDGE)
        || has(tasks, fm::PREPARATION_TASK_SCANNED_KNOWLEDGE) || has(tasks, fm::PREPARATION_TASK_IMAGE_SEARCH);
    if (knowledge) {
        need(kTextEmbedding);
        need(kReranker);
    }
    if (has(tasks, fm::PREPARATION_TASK_SCANNED_KNOWLEDGE) || has(tasks, fm::PREPARATION_TASK_OCR))
        need(kOcr);
    if (has(tasks, fm::PREPARATION_TASK_IMAGE_SEARCH))
        need(kImageText);
    if (has(tasks, fm::PREPARATION_TASK_LOCAL_VOICE) || has(tasks, fm::PREPARATION_TASK_ASR))
        need(kAsr);
    if (has(tasks, fm::PREPARATION_TASK_LOCAL_VOICE) || has(tasks, fm::PREPARATION_TASK_TTS))
        need(kTts);
    // The wake word counts only with local voice; speech recognition or synthesis alone does not
    // bring it in.
    if (has(tasks, fm::PREPARATION_TASK_LOCAL_VOICE) && wakeWord)
        need(kWakeWord);
    if (knowledge && classification)
        need(kClassifier);

    fm::PreparationPlan plan;
    // The identity names what the plan asks for, not how far it has come.
    QCryptographicHash identity(QCryptographicHash::Sha256);
    identity.addData(QByteArray(kCatalogRevision));
    std::uint64_t remaining = 0;
    std::uint64_t total = 0;
    for (const DemoModel* model : needed) {
        // Models come in the order of the checks above and not of the request, so the same
        // selection in another order gives the same identity.
        identity.addData(QByteArray(model->id));
        // Asked once per model, so that state, remaining bytes and installed bytes agree even if
        // an install finishes meanwhile.
        const bool ready = installed(model->id);
        fm::PreparationResource* resource = plan.add_resources();
        resource->set_resource_id(std::string("builtin:") + model->id);
        resource->mutable_builtin()->set_model_id(model->id);
        resource->set_display_name(model->name);
        resource->mutable_observation()->set_state(
            ready ? fm::PREPARATION_RESOURCE_STATE_READY : fm::PREPARATION_RESOURCE_STATE_MISSING);
        resource->mutable_observation()->set_remaining_download_bytes(ready ? 0 : model->bytes);
        resource->mutable_observation()->set_installed_bytes(ready ? model->bytes : 0);
        remaining += ready ? 0 : model->bytes;
        // Ready and missing models both count: this is the size once everything is in place.
        total += model->bytes;
    }
    const QByteArray digest = identity.result();
    // The digest is raw binary and may contain zero bytes, so its length is passed along.
    plan.set_plan_sha256(digest.constData(), std::size_t(digest.size()));
    plan.set_catalog_revision(kCatalogRevision);
    plan.mutable_remaining_download()->set_known_bytes(remaining);
    plan.mutable_remaining_download()->set_complete(true);
    plan.mutable_installed_size()->set_known_bytes(total);
    plan.mutable_installed_size()->set_complete(true);
    return plan;
}

grpc::Status DemoBuiltinModels::GetPreparationPlan(grpc::ServerContext*, const fm::GetPreparationPlanRequest* request,
    fm::GetPreparationPlanResponse* response)
{
    const fm::PreparationSelection& selection = request->selection();
    std::vector<fm::PreparationTask> tasks;
    for (int task : selection.tasks())
        tasks.push_back(fm::PreparationTask(task));
    *response->mutable_plan() = planFor(tasks, selection.classification_requested(), selection.voice().wake_word());
    return grpc::Status::OK;
}

grpc::Status DemoKnowledgePreparation::GetKnowledgePreparationPlan(grpc::ServerContext*,
    const fk::GetKnowledgePreparationPlanRequest* request, fk::GetKnowledgePreparationPlanResponse* response)
{
    // Text knowledge is always part of this plan; the request can only add to it.
    std::vector<fm::PreparationTask> tasks{fm::PREPARATION_TASK_TEXT_KNOWLEDGE};
    if (request->scanned_documents())
        tasks.push_back(fm::PREPARATION_TASK_SCANNED_KNOWLEDGE);
    if (request->image_search())
        tasks.push_back(fm::PREPARATION_TASK_IMAGE_SEARCH);
    *response->mutable_plan() = models_.planFor(tasks, request->classification_requested(), false);
    return grpc::Status::OK;
}

} // namespace tolvane::test
