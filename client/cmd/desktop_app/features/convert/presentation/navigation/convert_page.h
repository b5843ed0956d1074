#pragma once

// What the "/convert" route shows: the catalogue at the bottom of a stack of tool pages. A tool
// opens on top and its back button returns to the catalogue with the search unchanged.
//
//   registerConvertScreen(scope);   // production wiring, once

#include "core/widgets/navigation/catalogue_tool_stack_page.h"

#include <memory>

namespace tolvane {

class AppFeedbackNotifier;
class ConvertFullPage;
class FilePicker;
class ProviderContainer;

class ConvertPage : public CatalogueToolStackPage {
    Q_OBJECT
public:
    ConvertPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, QWidget* parent = nullptr);

    // Opens a tool by its catalogue id; an unknown id warns "未实现的工具: {tool}" and opens nothing.
    bool openTool(const QString& id);

    ConvertFullPage* catalogue() const { return catalogue_; }

private:
    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    ConvertFullPage* catalogue_;
};

void registerConvertScreen(ProviderContainer& scope);

}  // namespace tolvane
