#pragma once

// What the "/convert" route shows: the catalogue at the bottom of a stack of tool pages. A tool
// opens on top and its back button returns to the catalogue with the search unchanged.
//
//   registerConvertScreen(scope);   // production wiring, once

#include <QWidget>

#include <functional>
#include <memory>


namespace tolvane {

class ToolPageStack;

class AppFeedbackNotifier;
class ConvertFullPage;
class ImageToolPicker;
class ProviderContainer;

class ConvertPage : public QWidget {
    Q_OBJECT
public:
    ConvertPage(AppFeedbackNotifier& feedback, std::shared_ptr<ImageToolPicker> picker, QWidget* parent = nullptr);

    // Opens a tool by its catalogue id; an unknown id warns "未实现的工具: {tool}" and opens nothing.
    bool openTool(const QString& id);
    void pop();

    ConvertFullPage* catalogue() const { return catalogue_; }
    QWidget* topPage() const;
    int depth() const;

private:
    void push(QWidget* page);

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<ImageToolPicker> picker_;
    ToolPageStack* stack_;
    ConvertFullPage* catalogue_;
};

void registerConvertScreen(ProviderContainer& scope);

}  // namespace tolvane
