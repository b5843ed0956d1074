#pragma once

// The PDF-to-images page: one local PDF rendered by the node agent into PNG or JPG files at a
// chosen resolution, for every page or typed ranges, into the PDF's folder unless another was
// chosen. The files the reply names are listed for reading; one conversion runs at a time.
//
//   push(new PdfToImagesPage(feedback, picker, back));

#include "brivanta/facade/document/pdf_advanced.pb.h"
#include "core/tool_run/tool_run.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QVBoxLayout;

namespace tolvane {

class AppFeedbackNotifier;
class DocumentAdvancedGrpcService;
class FilePicker;
class WidthForm;

class PdfToImagesPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinDpi = 72;
    static constexpr int kMaxDpi = 300;
    static constexpr int kDpiStep = 12;

    // `service` defaults to the app's one.
    PdfToImagesPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                    std::function<void()> onBack, DocumentAdvancedGrpcService* service = nullptr,
                    QWidget* parent = nullptr);

    QCoro::Task<void> pickPdf();
    QCoro::Task<void> pickOutputDir();
    // Starts the conversion; false when none starts (no PDF, a range typed wrong, one running).
    bool convert() { return run_->start(); }
    void setFormat(const QString& format);
    // A slider position: the nearest step from 72 to 300.
    void setDpiFromSlider(double value);
    void setPagesText(const QString& text);

    std::optional<QString> inputPath() const { return inputPath_; }
    std::optional<QString> outputDir() const { return outputDir_; }
    QString format() const { return format_; }
    int dpi() const { return dpi_; }
    bool isConverting() const { return run_->status().isBusy(); }
    const ToolRunBase& run() const { return *run_; }
    const QStringList& outputFiles() const { return outputFiles_; }

private:
    using Converted = brivanta::facade::document::PDFToImagesResponse;

    std::optional<ToolRunJob<Converted>> prepareRun();
    void rebuild();
    QWidget* buildHeader();
    QWidget* buildSettings();
    QWidget* buildOutputDirectory();
    QWidget* buildResults();

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    DocumentAdvancedGrpcService& service_;
    QVBoxLayout* host_ = nullptr;
    QLineEdit* pagesField_ = nullptr;  // kept across rebuilds
    QWidget* bar_ = nullptr;           // kept across rebuilds, with the focus its button has
    // Which of the page's widths: the views each rebuild makes take it in place.
    WidthForm* form_ = nullptr;

    std::optional<QString> inputPath_;
    std::optional<QString> outputDir_;
    QString format_ = QStringLiteral("png");
    int dpi_ = 150;
    ToolRun<Converted>* run_ = nullptr;
    QStringList outputFiles_;
};

}  // namespace tolvane
