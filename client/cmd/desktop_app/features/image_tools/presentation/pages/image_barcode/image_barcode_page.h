#pragma once

// The barcode tool: content, type, size, colours, text line and format beside a live preview,
// and a save that writes a new "barcode_<type>_<ms>.<format>" into the chosen folder. Settings
// start afresh with every opening; a running save keeps the values it started with and, once the
// page is gone, finishes writing without a word.

#include "features/image_tools/presentation/pages/image_barcode/barcode_look_sections.h"
#include "features/image_tools/presentation/pages/image_barcode/barcode_preview.h"
#include "features/image_tools/presentation/pages/run_common/image_tool_run.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tolvane {

class AppFeedbackNotifier;
class ButtonBusyIcon;
class FilePicker;
class OutputLocationRow;
class SelectSettingTile;

struct BarcodePageState {
    QString content = QStringLiteral("1234567890");
    QString barcodeType = QStringLiteral("Code128");
    BarcodeLook look;
    QString outputDir;
    QString outputFormat = QStringLiteral("png");
    std::optional<QString> barcodeError;
};

class ImageBarcodePage : public QWidget {
    Q_OBJECT
public:
    ImageBarcodePage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                     std::function<void()> onBack, QWidget* parent = nullptr);

    const BarcodePageState& state() const { return state_; }
    bool isSaving() const { return run_->status().isBusy(); }
    const ToolRunBase& run() const { return *run_; }
    BarcodePreviewCard* preview() const { return preview_; }
    QLineEdit* contentField() const { return content_; }
    QLabel* sizeLine() const { return sizeLine_; }
    QPushButton* saveButton() const { return save_; }

    void setBarcodeType(const QString& type);
    void setColors(QColor foreground, QColor background);
    void setShowText(bool show);
    void setOutputFormat(const QString& format);
    void setOutputDir(const QString& folder);
    // Stores the preview's encoder message while the page is shown and the message is new.
    void setBarcodeError(const QString& message);
    QCoro::Task<void> selectOutputDir();
    // Starts saving the barcode; false when none can start (no content, or one the encoder refused).
    bool saveBarcode() { return run_->start(); }

private:
    QWidget* buildPreviewPane();
    QWidget* buildSettings();
    void sync();
    std::optional<ToolRunJob<SavedFile>> prepareRun();

    std::shared_ptr<FilePicker> picker_;
    BarcodePageState state_;
    ToolRun<SavedFile>* run_;
    BarcodePreviewCard* preview_ = nullptr;
    QLabel* sizeLine_ = nullptr;
    QLineEdit* content_ = nullptr;
    QLabel* description_ = nullptr;
    SelectSettingTile* type_ = nullptr;
    std::unique_ptr<BarcodeLookSections> look_;
    SelectSettingTile* format_ = nullptr;
    OutputLocationRow* folder_ = nullptr;
    QPushButton* save_ = nullptr;
    ButtonBusyIcon* saveIcon_ = nullptr;
};

}  // namespace tolvane
