#pragma once

// The image OCR tool: pick or drop one image, choose the engine, languages and switches, run the
// recognition through the node agent, read the text with its statistics, copy it and export it
// as "<stem>_ocr.txt" or "<stem>_ocr.json". One recognition is held at a time; a cancelled,
// replaced or finished one never changes the page, and leaving the page cancels it. The built-in
// engine shows the OCR model card and offers neither layout analysis, tables nor Korean.

#include "features/image_tools/services/formats/image_formats.h"
#include "features/image_tools/services/ocr/image_ocr_service.h"

#include "core/tool_run/tool_run.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QBoxLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;
class ProviderContainer;
class ToolPageFrame;
class WidthForm;

struct ImageOcrPageState {
    std::optional<QString> imagePath;
    std::optional<QString> imageName;
    QString engine = QStringLiteral("builtin");
    QStringList languages = {QStringLiteral("zh"), QStringLiteral("en")};
    bool detectOrientation = true;
    bool enableLayoutAnalysis = false;
    bool enableTableRecognition = false;
    QString outputFormat = QStringLiteral("text");
    std::optional<QString> resultText;
    std::optional<ImageOcrResult> result;
    double confidence = 0;
    int lineCount = 0;
    qint64 processingTimeMs = 0;
    QString exportLocation = QStringLiteral("same");
    QString customOutputDir;
};

class ImageOCRPage : public QWidget {
    Q_OBJECT
public:
    // The formats the page takes from the picker and from a drop.
    static const ImageFormats& acceptedFormats();
    static QStringList acceptedExtensions();

    ImageOCRPage(ProviderContainer& scope, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                 std::function<void()> onBack, QWidget* parent = nullptr);
    ~ImageOCRPage() override;

    const ImageOcrPageState& state() const { return state_; }
    bool isProcessing() const { return run_->status().isBusy(); }
    const ToolRunBase& run() const { return *run_; }
    ToolPageFrame* layoutFrame() const { return layout_; }
    bool usesBuiltinEngine() const;
    // (height - 16) / 2 within 280..494, 760 standing in for an unbounded height.
    static double compactPanelHeight(double availableHeight);

    void setImage(const QString& path);
    void setEngine(const QString& engine);
    void toggleLanguage(const QString& code, bool selected);
    void setDetectOrientation(bool on);
    void setLayoutAnalysis(bool on);
    void setTableRecognition(bool on);
    void setOutputFormat(const QString& format);
    void setExportLocation(const QString& location);
    void reselect();

    QCoro::Task<void> selectFile();
    QCoro::Task<void> handleDroppedFiles(QStringList paths);
    // Starts recognising the chosen image; false when none can start (no language: warned).
    bool startOCR() { return run_->start(); }
    void cancelOCR() { run_->cancel(); }
    void copyText();
    QCoro::Task<void> selectOutputDir();
    QCoro::Task<void> exportText();

private:
    struct SettingsViews;

    QWidget* buildSettingsPanel();
    void rebuildContent();
    // The picture and the result side by side (from 900) or one under the other in a scroll area:
    // the same two panels, moved between the two.
    void arrangeContent();
    QWidget* buildImagePreview();
    QWidget* buildResultArea();
    QWidget* buildStatChip(const QString& glyph, const QString& label, const QString& value,
                           std::function<QColor(const class ThemeData&)> color = {});
    void rebuildBottomBar();
    void syncSettings();
    void loadPreview();
    void releaseOperation();
    void clearResult();
    std::optional<ToolRunJob<ImageOcrOutcome>> prepareRun();
    void endRun(const ToolRunState<ImageOcrOutcome>& state);
    // The run's work: the recognition, handed to the page while it is there so that leaving or a
    // cancel stops it; a failure on the way comes back as the outcome, never thrown.
    static QCoro::Task<ImageOcrOutcome> recognize(QPointer<ImageOCRPage> page, std::shared_ptr<ImageOcrService> service,
                                                  ImageOcrPageState settings);

    ProviderContainer& scope_;
    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    std::shared_ptr<ImageOcrService> service_;
    ImageOcrPageState state_;
    std::shared_ptr<ImageOcrOperation> operation_;
    ToolRun<ImageOcrOutcome>* run_;
    ToolRun<QImage>* previewLoad_;
    QImage preview_;
    bool previewFailed_ = false;
    // 0 compact, 1 medium, 2 wide.
    WidthForm* form_ = nullptr;
    ToolPageFrame* layout_ = nullptr;
    QVBoxLayout* contentColumn_ = nullptr;
    // The drop zone, or the row that holds the panels side by side.
    QWidget* content_ = nullptr;
    QScrollArea* narrowContent_ = nullptr;
    QWidget* imagePanel_ = nullptr;
    QWidget* resultPanel_ = nullptr;
    QBoxLayout* previewHeader_ = nullptr;
    QVBoxLayout* engineColumn_ = nullptr;
    QWidget* modelCard_ = nullptr;
    QWidget* settingsPanel_ = nullptr;
    std::unique_ptr<SettingsViews> views_;
};

}  // namespace tolvane
