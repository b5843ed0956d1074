#include "features/document_tools/presentation/pages/common/run_output_folder.h"

#include "features/image_tools/presentation/widgets/image_tool_pickers.h"

namespace tolvane {

QCoro::Task<std::optional<QString>> runOutputFolder(std::optional<QString> chosen, std::shared_ptr<ImageToolPicker> picker,
                                                    QWidget* owner)
{
    if (chosen) {
        co_return chosen;
    }
    auto picking = picker->pickFolder(owner);
    co_return co_await std::move(picking);
}

}  // namespace tolvane
