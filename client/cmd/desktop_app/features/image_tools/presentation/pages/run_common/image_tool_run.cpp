#include "features/image_tools/presentation/pages/run_common/image_tool_run.h"

#include "features/image_tools/presentation/pages/local_tools/common/output_target.h"

#include "core/platform/file_picker/file_picker.h"

namespace tolvane {

QCoro::Task<std::optional<QString>> askOutputFolder(std::shared_ptr<FilePicker> picker, QPointer<QWidget> page)
{
    QCoro::Task<std::optional<QString>> asking = picker->pickFolder(page);
    std::optional<QString> folder = co_await std::move(asking);
    if (folder && folder->isEmpty()) {
        co_return std::nullopt;
    }
    co_return folder;
}

void onRunPhase(ToolRunBase& run, QObject* owner, std::function<void(ToolRunPhase phase)> changed)
{
    QObject::connect(&run, &NotifierBase::changed, owner, [&run, shown = run.status().phase, changed = std::move(changed)]() mutable {
        const ToolRunPhase phase = run.status().phase;
        if (std::exchange(shown, phase) != phase) {
            changed(phase);
        }
    });
}

QString savedFileMessage(const SavedFileRunTexts& texts, const QString& written)
{
    if (texts.doneMessage) {
        return texts.doneMessage(written);
    }
    return tolvane::tr(QStringLiteral("image_tools.effects.output_file"), QStringLiteral("输出文件：{path}"),
                       {{QStringLiteral("path"), written}});
}

bool refusesOutputSuffix(AppFeedbackNotifier& feedback, const QString& suffix)
{
    if (const std::optional<QString> problem = outputSuffixProblem(suffix)) {
        feedback.error(*problem);
        return true;
    }
    return false;
}

}  // namespace tolvane
