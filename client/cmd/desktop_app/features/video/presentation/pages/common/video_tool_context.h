#pragma once

// What a video tool page is opened with: where its messages go, its file dialogs, the video
// client it calls and how it closes.

#include <functional>
#include <memory>

class QWidget;

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;
class ProviderContainer;
class VideoGrpcService;

struct VideoToolContext {
    AppFeedbackNotifier& feedback;
    std::shared_ptr<FilePicker> picker;
    VideoGrpcService& service;
    std::function<void()> onBack;
    // The widget whose theme a new page takes before it is shown (it has no window yet).
    const QWidget* themeAnchor = nullptr;
    // The app's providers, for the pages that take part in the account's translation.
    ProviderContainer* providers = nullptr;
};

}  // namespace tolvane
