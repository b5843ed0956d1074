/*
 * Returns the folder already chosen without opening a dialog, and otherwise waits for the picker
 * and passes its answer on, an empty one included.
 */
#include "features/document_tools/presentation/pages/common/run_output_folder.h"

#include "core/platform/file_picker/file_picker.h"

namespace tolvane {

QCoro::Task<std::optional<QString>> runOutputFolder(std::optional<QString> chosen, std::shared_ptr<FilePicker> picker,
                                                    QWidget* owner)
{
    if (chosen) {
        co_return chosen;
    }
    auto picking = picker->pickFolder(owner);
    co_return co_await std::move(picking);
}

}  // namespace tolvane
