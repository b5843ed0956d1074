#pragma once

// The three inspectors of one image: basic information, EXIF tags by category with the GPS card,
// and the colour analysis. Each shows the result of its newest load only: a load started anew
// (another image, another colour count) or a clear (the app bar's, while an image is chosen) drops
// the one still going.
//
//   page->loadImage(path);
//   runToEnd(page->run());

#include "features/image_tools/local_tools/analysis/image_color_analysis_service.h"
#include "features/image_tools/local_tools/analysis/image_exif_service.h"
#include "features/image_tools/local_tools/analysis/image_info_service.h"
#include "features/image_tools/presentation/pages/local_tools/inspect/inspect_load.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;

class ImageInfoPage : public QWidget {
    Q_OBJECT
public:
    ImageInfoPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                  QWidget* parent = nullptr);
    // Starts loading `path`; the page shows the spinner until the run ends.
    bool loadImage(const QString& path);
    const ToolRunBase& run() const { return *run_; }
    const std::optional<ImageFileInfo>& info() const { return info_; }
    void clearImage();

private:
    void showInfo();

    InspectShell shell_;
    ToolRun<InspectLoad<ImageFileInfo>>* run_;
    std::optional<ImageFileInfo> info_;
};

class ImageExifPage : public QWidget {
    Q_OBJECT
public:
    ImageExifPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                  QWidget* parent = nullptr);
    bool loadImage(const QString& path);
    const ToolRunBase& run() const { return *run_; }
    void selectCategory(const QString& category);
    const std::optional<ExifData>& data() const { return data_; }
    const QString& category() const { return category_; }
    void clearImage();
    void openInMaps(double latitude, double longitude);

private:
    void showData();

    InspectShell shell_;
    ToolRun<InspectLoad<ExifData>>* run_;
    std::optional<ExifData> data_;
    QString category_ = QStringLiteral("all");
};

class ImageColorAnalysisPage : public QWidget {
    Q_OBJECT
public:
    ImageColorAnalysisPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                           QWidget* parent = nullptr);
    bool loadImage(const QString& path);
    // Analyses the image again with `count` colours; false without an image.
    bool setColorCount(int count);
    const ToolRunBase& run() const { return *run_; }
    const std::optional<ImageColorAnalysis>& analysis() const { return analysis_; }
    void clearImage();

private:
    void showAnalysis();

    InspectShell shell_;
    ToolRun<InspectLoad<ImageColorAnalysis>>* run_;
    std::optional<ImageColorAnalysis> analysis_;
    int colorCount_ = 8;
};

}  // namespace tolvane
