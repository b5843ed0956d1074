/*
 * Packs a model id, a stage and two byte counts into one progress message, ready to be queued in
 * an install script.
 */
#include "testing/fake_models/fake_builtin_model_service.h"

namespace tolvane::test {

fm::BuiltinModelProgress builtinProgress(const std::string& modelId, fm::BuiltinModelStage stage,
    std::uint64_t downloaded, std::uint64_t total)
{
    fm::BuiltinModelProgress progress;
    progress.set_model_id(modelId);
    progress.set_stage(stage);
    progress.set_downloaded_bytes(downloaded);
    progress.set_total_bytes(total);
    return progress;
}

} // namespace tolvane::test
