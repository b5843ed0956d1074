#pragma once

// The PDF watermark page: a text watermark (grey, at a size, opacity, angle and one of three
// places) stamped by the node agent on a copy of one local PDF. The copy's name is chosen free
// before the call (never an existing file, never the input) and held until the call ends; the
// path the reply names is shown as a card until closed.
//
//   push(new PdfWatermarkPage(feedback, picker, back));

#include "brivanta/facade/document/pdf_advanced.pb.h"

#include "core/tool_pages/one_file_tool_page.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;

#include "core/widgets/tool_page/file_result_card.h"

namespace tolvane {

class AppFeedbackNotifier;
class DocumentAdvancedGrpcService;
class FilePicker;
class WidthForm;

class PdfWatermarkPage : public OneFileToolPage {
    Q_OBJECT
public:
    static constexpr const char* kFontColor = "#808080";

    // `service` defaults to the app's one.
    PdfWatermarkPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                     std::function<void()> onBack, DocumentAdvancedGrpcService* service = nullptr,
                     QWidget* parent = nullptr);

    void setWatermarkText(const QString& text);
    void setPosition(brivanta::facade::document::WatermarkPosition position);
    // Slider positions, taken to the slider's steps.
    void setFontSize(double value);
    void setOpacity(double value);
    void setRotation(double value);
    void closeResult();

    // <output folder or the input's>/<input stem>_watermark.pdf, before a free name is taken.
    static QString proposedOutputPath(const QString& input, const std::optional<QString>& outputDir);
    // "36", "30%", "0°" as the slider rows show them.
    QString fontSizeText() const;
    QString opacityText() const;
    QString rotationText() const;

    // The copy the last stamping wrote, shown until closed, a new file or a later one; a later
    // failure leaves it.
    std::optional<QString> resultPath() const { return resultPath_; }
    brivanta::facade::document::WatermarkPosition position() const { return position_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The page's forms: from 600 the padding and look of a wide page, and whether the options
    // fit beside the file.
    static constexpr int kPaddedForm = 1;
    static constexpr int kBesideForm = 2;

    OneFileTool tool(std::function<void()> onBack);
    std::optional<OneFileCall> call();
    // The options, made once, and the file's panel for each state, its parts bound to what they show.
    void build();
    FileResult resultOf(const QString& path);
    QWidget* buildFilePanel();
    QWidget* buildOptionsPanel();
    // The row naming a slider, with the line showing its value handed out in `shown`.
    QWidget* buildSliderLabel(const QString& name, const QString& value, QLabel*& shown);
    // A slider named `name` whose value is read as `shownValue` gives it, as its row shows it.
    QWidget* buildSlider(const QString& field, const QString& name, double min, double max, int divisions, double value,
                         std::function<QString()> shownValue, std::function<void(double)> onChanged);

    DocumentAdvancedGrpcService& service_;
    QLineEdit* textField_ = nullptr;
    // Whether the options stand beside the file and whether the page is compact, taken in place.
    WidthForm* form_ = nullptr;
    QWidget* options_ = nullptr;
    QWidget* fileHolder_ = nullptr;
    QWidget* filePanel_ = nullptr;

    QString watermarkText_ = QStringLiteral("CONFIDENTIAL");
    brivanta::facade::document::WatermarkPosition position_ =
        brivanta::facade::document::WATERMARK_POSITION_CENTER;
    double opacity_ = 0.3;
    double rotation_ = 0;
    int fontSize_ = 36;
    std::optional<QString> resultPath_;
};

}  // namespace tolvane
