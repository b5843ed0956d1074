#pragma once

// What the "/document-tools" route shows: the catalogue at the bottom of a stack of tool pages.
// A tool opens on top; closing it returns to the catalogue with the search unchanged.
//
//   registerDocumentToolsScreen(scope);   // production wiring, once

#include "core/widgets/navigation/catalogue_tool_stack_page.h"

#include <memory>

namespace tolvane {

class AppFeedbackNotifier;
class DocumentToolsFullPage;
class FilePicker;
class TextToolIo;
class ProviderContainer;

class DocumentToolsPage : public CatalogueToolStackPage {
    Q_OBJECT
public:
    // Without `textIo` the text tools open placeholders.
    DocumentToolsPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                      std::shared_ptr<TextToolIo> textIo = {}, QWidget* parent = nullptr);

    // The signed-in state the space tools read; without it they use the space "public".
    void setProviderScope(ProviderContainer* scope) { scope_ = scope; }

    // Opens a tool by its catalogue id; an unknown id warns "未实现的工具：{tool}" and opens nothing.
    bool openTool(const QString& id);

    DocumentToolsFullPage* catalogue() const { return catalogue_; }

private:
    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    std::shared_ptr<TextToolIo> textIo_;
    ProviderContainer* scope_ = nullptr;
    DocumentToolsFullPage* catalogue_;
};

void registerDocumentToolsScreen(ProviderContainer& scope);

}  // namespace tolvane
