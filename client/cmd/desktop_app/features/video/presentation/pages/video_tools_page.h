#pragma once

// What the "/video-tools" route shows: the catalogue at the bottom of a stack of tool pages. A
// tool opens on top; closing it returns to the catalogue with the search unchanged.
//
//   registerVideoToolsScreen(scope);   // production wiring, once

#include <QWidget>

#include <memory>


namespace tolvane {

class ToolPageStack;

class AppFeedbackNotifier;
class ImageToolPicker;
class ProviderContainer;
class VideoGrpcService;
class VideoToolsFullPage;

class VideoToolsPage : public QWidget {
    Q_OBJECT
public:
    // Without `providers` the subtitle translation card opens nothing.
    VideoToolsPage(AppFeedbackNotifier& feedback, std::shared_ptr<ImageToolPicker> picker, VideoGrpcService& service,
                   ProviderContainer* providers = nullptr, QWidget* parent = nullptr);

    // Opens a tool by its catalogue id; an unknown id warns and opens nothing.
    bool openTool(const QString& id);
    void pop();

    VideoToolsFullPage* catalogue() const { return catalogue_; }
    QWidget* topPage() const;
    int depth() const;

private:
    void push(QWidget* page);

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<ImageToolPicker> picker_;
    VideoGrpcService& service_;
    ProviderContainer* providers_;
    ToolPageStack* stack_;
    VideoToolsFullPage* catalogue_;
};

void registerVideoToolsScreen(ProviderContainer& scope);

}  // namespace tolvane
