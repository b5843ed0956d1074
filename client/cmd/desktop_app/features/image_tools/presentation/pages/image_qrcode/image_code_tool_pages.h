#pragma once

// The code tools by catalogue tool id ("qrcode_generate", "qrcode_decode", "batch_qrcode", "barcode",
// "batch_barcode", "ocr"), for the image-tool
// navigator and for the "/image-tools/code/:tool" route ("ImageCodeToolPage").
//
//   if (QWidget* page = createImageCodeToolPage(id, feedback, picker, [this] { pop(); })) push(page);

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;
class ProviderContainer;

// None for an id that is not a code tool; "ocr" needs the scope it reads its service and model
// card from.
QWidget* createImageCodeToolPage(const QString& toolId, AppFeedbackNotifier& feedback,
                                 std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                                 ProviderContainer* scope = nullptr);

void registerImageCodeToolsScreen(ProviderContainer& scope);

}  // namespace tolvane
