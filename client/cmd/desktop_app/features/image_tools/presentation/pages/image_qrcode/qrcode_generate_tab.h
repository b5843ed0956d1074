#pragma once

// The generate tab: the live preview beside the settings (content and templates, colours, level,
// centre logo, picture size, format and folder) and the save, which writes a new
// "qrcode_<ms>.<format>" in the chosen folder through the renderer. Settings start afresh with
// every opening of the page; a running save keeps the values it started with.

#include "features/image_tools/presentation/pages/image_qrcode/qrcode_style_sections.h"
#include "features/image_tools/presentation/pages/image_qrcode/qrcode_preview.h"
#include "features/image_tools/presentation/pages/run_common/image_tool_run.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;
class OutputLocationRow;
class SelectSettingTile;
class SliderSettingTile;

struct QrGenerateState {
    QString content = QStringLiteral("https://www.tolvane.test");
    int size = 300;
    QrStyle style;
    QString outputFormat = QStringLiteral("png");
    QString outputDir;
};

class QrGenerateTab : public QWidget {
    Q_OBJECT
public:
    QrGenerateTab(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, QWidget* parent = nullptr);

    const QrGenerateState& state() const { return state_; }
    bool isSaving() const { return run_->status().isBusy(); }
    const ToolRunBase& run() const { return *run_; }
    ToolRunBase& run() { return *run_; }
    QrPreviewCard* preview() const { return preview_; }
    QPlainTextEdit* contentField() const { return content_; }
    SelectSettingTile* levelTile() const { return style_->levelTile(); }
    QPushButton* saveButton() const { return save_; }
    // Level the code is drawn and saved at: H with a logo, else the chosen one.
    QrLevel effectiveLevel() const;

    void setContent(const QString& content);
    void setSize(int size);
    void setLevel(const QString& level);
    void setColors(QColor foreground, QColor background);
    void setLogoPath(std::optional<QString> path);
    void setOutputFormat(const QString& format);
    QCoro::Task<void> selectLogo();
    QCoro::Task<void> selectOutputDir();
    // Starts saving the code; false when none can start (no content: warned).
    bool saveQRCode() { return run_->start(); }

private:
    QWidget* buildSettings();
    void sync();
    void takeOutputDir(const QString& folder);
    std::optional<ToolRunJob<SavedFile>> prepareRun();

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    QrGenerateState state_;
    ToolRun<SavedFile>* run_;
    QrPreviewCard* preview_;
    QPlainTextEdit* content_ = nullptr;
    std::unique_ptr<QrStyleSections> style_;
    SliderSettingTile* size_ = nullptr;
    OutputLocationRow* folder_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace tolvane
