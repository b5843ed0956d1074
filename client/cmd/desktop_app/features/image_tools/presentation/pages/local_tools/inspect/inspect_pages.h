#pragma once

// The three inspectors of one image: basic information, EXIF tags by category with the GPS card,
// and the colour analysis. Each keeps the result of its newest load only.

#include "features/image_tools/local_tools/analysis/image_color_analysis_service.h"
#include "features/image_tools/local_tools/analysis/image_exif_service.h"
#include "features/image_tools/local_tools/analysis/image_info_service.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;
class InspectPageFrame;

class ImageInfoPage : public QWidget {
    Q_OBJECT
public:
    ImageInfoPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                  QWidget* parent = nullptr);
    QCoro::Task<void> loadImage(QString path);
    const std::optional<ImageFileInfo>& info() const { return info_; }
    void clearImage();

private:
    void showInfo();

    AppFeedbackNotifier& feedback_;
    InspectPageFrame* frame_;
    std::optional<QString> path_;
    std::optional<ImageFileInfo> info_;
    int generation_ = 0;
};

class ImageExifPage : public QWidget {
    Q_OBJECT
public:
    ImageExifPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                  QWidget* parent = nullptr);
    QCoro::Task<void> loadImage(QString path);
    void selectCategory(const QString& category);
    const std::optional<ExifData>& data() const { return data_; }
    const QString& category() const { return category_; }
    void clearImage();
    void openInMaps(double latitude, double longitude);

private:
    void showData();

    AppFeedbackNotifier& feedback_;
    InspectPageFrame* frame_;
    std::optional<QString> path_;
    std::optional<ExifData> data_;
    QString category_ = QStringLiteral("all");
    int generation_ = 0;
};

class ImageColorAnalysisPage : public QWidget {
    Q_OBJECT
public:
    ImageColorAnalysisPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                           QWidget* parent = nullptr);
    QCoro::Task<void> loadImage(QString path);
    QCoro::Task<void> setColorCount(int count);
    const std::optional<ImageColorAnalysis>& analysis() const { return analysis_; }
    void clearImage();

private:
    QCoro::Task<void> analyze();
    void showAnalysis();

    AppFeedbackNotifier& feedback_;
    InspectPageFrame* frame_;
    std::optional<QString> path_;
    std::optional<ImageColorAnalysis> analysis_;
    int colorCount_ = 8;
    int generation_ = 0;
};

}  // namespace tolvane
