#pragma once

// The QR code tool: one page with the generate and decode tabs (0 and 1; other values are
// clamped). Nothing is kept between openings.
//
//   push(new ImageQRCodePage(1, feedback, picker, FileUtilsService::instance(), back));

#include <QWidget>

#include <functional>
#include <memory>

class QStackedWidget;
class QTabBar;

namespace tolvane {

class AppFeedbackNotifier;
class FileUtilsService;
class FilePicker;
class QrDecodeTab;
class QrGenerateTab;

class ImageQRCodePage : public QWidget {
    Q_OBJECT
public:
    ImageQRCodePage(int initialTab, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                    FileUtilsService& opener, std::function<void()> onBack, QWidget* parent = nullptr);

    int currentTab() const;
    void setCurrentTab(int index);
    QrGenerateTab* generateTab() const { return generate_; }
    QrDecodeTab* decodeTab() const { return decode_; }

private:
    QTabBar* tabBar_;
    QStackedWidget* stack_;
    QrGenerateTab* generate_;
    QrDecodeTab* decode_;
};

}  // namespace tolvane
