#pragma once

// What the "/image-tools" route shows: the catalogue at the bottom of a stack of tool pages. A
// tool opens on top (its back button returns); "convert" switches the app to "/convert" instead.
// Tools whose areas have not landed open a stand-in page.
//
//   RoutePages::instance().registerScreen("ImageToolsPage", [&scope](auto&, AppRouter& router) {
//       return new ImageToolsPage(scope.read(appFeedbackProvider), picker, [&router](auto l) { router.go(l); });
//   });

#include "core/widgets/navigation/catalogue_tool_stack_page.h"

#include <QString>

#include <functional>
#include <memory>

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;
class ImageToolsFullPage;
class ProviderContainer;

class ImageToolsPage : public CatalogueToolStackPage {
    Q_OBJECT
public:
    ImageToolsPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                   std::function<void(const QString&)> goLocation, QWidget* parent = nullptr);

    // Opens a tool by its catalogue id; false (and a debug line) for an id nobody knows.
    bool navigateToTool(const QString& id);

    ImageToolsFullPage* catalogue() const { return catalogue_; }
    // The scope of the tools that read providers (the image OCR page).
    void setProviderScope(ProviderContainer* scope) { scope_ = scope; }

private:
    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    std::function<void(const QString&)> goLocation_;
    ImageToolsFullPage* catalogue_;
    ProviderContainer* scope_ = nullptr;
};

void registerImageToolsScreen(ProviderContainer& scope);

}  // namespace tolvane
