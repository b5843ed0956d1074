#pragma once

// The image OCR tool: pick or drop one image, choose the engine, languages and switches, run the
// recognition through the node agent, read the text with its statistics, copy it and export it
// as "<stem>_ocr.txt" or "<stem>_ocr.json". One recognition is held at a time; a cancelled,
// replaced or finished one never changes the page, and leaving the page cancels it. The built-in
// engine shows the OCR model card and offers neither layout analysis, tables nor Korean.

#include "features/image_tools/presentation/pages/local_tools/common/one_image_source.h"
#include "features/image_tools/services/formats/image_formats.h"
#include "features/image_tools/services/ocr/image_ocr_service.h"

#include "core/tool_pages/one_file_tool_page.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;
class OCRModelPreparationCard;
class ProviderContainer;
class WidthForm;

struct ImageOcrPageState {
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

class ImageOCRPage : public OneFileToolPage {
    Q_OBJECT
public:
    // The tool's key, which starts every automation key of the page.
    static constexpr QStringView kKey = u"image_ocr";

    static QStringList acceptedExtensions();

    ImageOCRPage(ProviderContainer& scope, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                 std::function<void()> onBack, QWidget* parent = nullptr);
    // Leaving the page (navigation retires it) stops the recognition going on.
    ~ImageOCRPage() override;

    const ImageOcrPageState& state() const { return state_; }
    // The chosen image's file name.
    std::optional<QString> imageName() const;
    bool usesBuiltinEngine() const;
    // (height - 16) / 2 within 280..494, 760 standing in for an unbounded height.
    static double compactPanelHeight(double availableHeight);

    void setEngine(const QString& engine);
    void toggleLanguage(const QString& code, bool selected);
    void setDetectOrientation(bool on);
    void setLayoutAnalysis(bool on);
    void setTableRecognition(bool on);
    void setOutputFormat(const QString& format);
    void setExportLocation(const QString& location);
    // Stops a recognition still going and gives the image up.
    void reselect();

    // A drop takes its first accepted image, or the first one directly inside a folder dropped.
    QCoro::Task<void> handleDroppedFiles(QStringList paths);
    void copyText();
    QCoro::Task<void> selectOutputDir();
    QCoro::Task<void> exportText();

private:
    OneFileTool tool(std::function<void()> onBack);
    // Starts no recognition without a language (warned).
    std::optional<OneFileCall> call();
    // The result of a run just done, the model card and the bar as the state and the run are; the
    // settings, the picture and the result follow the page's updates where they are made.
    void sync();
    QWidget* buildSettingsPanel();
    void fillWork(QVBoxLayout* column);
    void forgetWork();
    // The picture and the result side by side (from 900) or one under the other in a scroll area:
    // the same two panels, moved between the two.
    void arrangeContent();
    QWidget* buildImagePreview();
    QWidget* buildResultArea();
    // A figure of the result: its glyph, its label and the value it shows, with its own look.
    QWidget* buildStatChip(const QString& glyph, const QString& label, std::function<QString()> value,
                           std::function<void(QLabel* glyph, QLabel* value)> look = {});
    // The built-in engine's model card, made when it is first chosen.
    void showModelCard();
    void loadPreview(const QString& path);
    void clearResult();
    // The statistics of the newest recognition, once it has ended with a result.
    void takeResult();

    ProviderContainer& scope_;
    std::shared_ptr<ImageOcrService> service_;
    ImageOcrPageState state_;
    // The chosen picture, decoded for the preview; the copy drawn, within the editors' bounds.
    OneImageSource source_;
    QImage preview_;
    bool previewFailed_ = false;
    // 0 compact, 1 medium, 2 wide.
    WidthForm* form_ = nullptr;
    // The row that holds the panels side by side.
    QWidget* content_ = nullptr;
    QScrollArea* narrowContent_ = nullptr;
    QWidget* imagePanel_ = nullptr;
    QWidget* resultPanel_ = nullptr;
    QBoxLayout* previewHeader_ = nullptr;
    QVBoxLayout* engineColumn_ = nullptr;
    OCRModelPreparationCard* modelCard_ = nullptr;
};

}  // namespace tolvane
