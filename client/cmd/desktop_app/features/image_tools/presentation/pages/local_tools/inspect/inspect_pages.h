#pragma once

// The three inspectors of one image: basic information, EXIF tags by category with the GPS card,
// and the colour analysis. Each shows the result of its newest load only: a load started anew
// (another image, another colour count) or a clear (the app bar's, while an image is chosen) drops
// the one still going. Each builds its result once and sets every load's end on it in place: a
// table whose rows are the picture's own (its tags, its colours) shows as many of its rows as the
// picture has.
//
//   page->loadImage(path);
//   runToEnd(page->run());

#include "features/image_tools/local_tools/analysis/image_color_analysis_service.h"
#include "features/image_tools/local_tools/analysis/image_exif_service.h"
#include "features/image_tools/local_tools/analysis/image_info_service.h"
#include "features/image_tools/presentation/pages/local_tools/inspect/inspect_load.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace tolvane {

class AppFeedbackNotifier;
class ColourChip;
class FilePicker;
class FlowLayout;
class InfoCard;
class SelectSettingTile;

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
    void setRows();

    InspectShell shell_;
    ToolRun<InspectLoad<ImageFileInfo>>* run_;
    std::optional<ImageFileInfo> info_;
    InfoCard* fileCard_ = nullptr;
    InfoCard* propsCard_ = nullptr;
    InfoCard* colourCard_ = nullptr;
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

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildGpsCard();
    void setRows();

    InspectShell shell_;
    ToolRun<InspectLoad<ExifData>>* run_;
    std::optional<ExifData> data_;
    QString category_ = QStringLiteral("all");
    SelectSettingTile* categoryTile_ = nullptr;
    QWidget* noData_ = nullptr;  // what a picture without tags shows instead
    QWidget* gpsCard_ = nullptr;
    QLabel* latitudeLine_ = nullptr;
    QLabel* longitudeLine_ = nullptr;
    double latitude_ = 0;
    double longitude_ = 0;
    QWidget* noCategoryData_ = nullptr;
    InfoCard* rows_ = nullptr;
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
    void setRows();

    InspectShell shell_;
    ToolRun<InspectLoad<ImageColorAnalysis>>* run_;
    std::optional<ImageColorAnalysis> analysis_;
    int colorCount_ = 8;
    SelectSettingTile* countTile_ = nullptr;
    QWidget* swatches_ = nullptr;
    FlowLayout* swatchFlow_ = nullptr;
    QList<ColourChip*> chips_;  // as many as the most colours shown yet; those past the analysis's hidden
    InfoCard* stats_ = nullptr;
};

}  // namespace tolvane
