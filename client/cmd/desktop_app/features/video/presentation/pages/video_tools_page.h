#pragma once

// What the "/video-tools" route shows: the catalogue at the bottom of a stack of tool pages. A
// tool opens on top; closing it returns to the catalogue with the search unchanged.
//
//   registerVideoToolsScreen(scope, buildVideoFormatConvertTool);   // production wiring, once

#include "core/widgets/navigation/catalogue_tool_stack_page.h"

#include <functional>
#include <memory>

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;
class ProviderContainer;
class VideoGrpcService;
class VideoToolsFullPage;
struct VideoToolContext;

class VideoToolsPage : public CatalogueToolStackPage {
    Q_OBJECT
public:
    // Without `providers` the subtitle translation card opens nothing.
    VideoToolsPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, VideoGrpcService& service,
                   ProviderContainer* providers = nullptr, QWidget* parent = nullptr);

    // The pages of other features that cards open (the format conversion); none for an id they
    // do not build.
    using OtherTools = std::function<QWidget*(const QString& id, const VideoToolContext& context)>;
    void setOtherTools(OtherTools build) { otherTools_ = std::move(build); }

    // Opens a tool by its catalogue id; an unknown id warns and opens nothing.
    bool openTool(const QString& id);

    VideoToolsFullPage* catalogue() const { return catalogue_; }

private:
    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    VideoGrpcService& service_;
    ProviderContainer* providers_;
    OtherTools otherTools_;
    VideoToolsFullPage* catalogue_;
};

void registerVideoToolsScreen(ProviderContainer& scope, VideoToolsPage::OtherTools otherTools);

}  // namespace tolvane
