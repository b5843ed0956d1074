#pragma once

// The PDF-to-images page: one local PDF rendered by the node agent into PNG or JPG files at a
// chosen resolution, for every page or typed ranges, into the PDF's folder unless another was
// chosen. The files the reply names are listed for reading; one conversion runs at a time.
//
//   push(new PdfToImagesPage(feedback, picker, back));

#include "core/tool_pages/one_file_tool_page.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QVBoxLayout;

#include <QList>

namespace tolvane {

class ElidedLabel;

class AppFeedbackNotifier;
class DocumentAdvancedGrpcService;
class FilePicker;
class WidthForm;

class PdfToImagesPage : public OneFileToolPage {
    Q_OBJECT
public:
    static constexpr int kMinDpi = 72;
    static constexpr int kMaxDpi = 300;
    static constexpr int kDpiStep = 12;

    // `service` defaults to the app's one.
    PdfToImagesPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                    std::function<void()> onBack, DocumentAdvancedGrpcService* service = nullptr,
                    QWidget* parent = nullptr);

    void setFormat(const QString& format);
    // A slider position: the nearest step from 72 to 300.
    void setDpiFromSlider(double value);
    void setPagesText(const QString& text);

    QString format() const { return format_; }
    int dpi() const { return dpi_; }
    // The files the last conversion wrote, in the reply's order; gone as the next one starts.
    const QStringList& outputFiles() const { return outputFiles_; }

private:
    OneFileTool tool(std::function<void()> onBack);
    std::optional<OneFileCall> call();
    // The body, made once; its settings bound where they are made, the files written set in place.
    void build();
    QWidget* buildHeader();
    QWidget* buildSettings();
    QWidget* buildOutputDirectory();
    QWidget* buildResults();
    void showResults();

    DocumentAdvancedGrpcService& service_;
    QLineEdit* pagesField_ = nullptr;
    QWidget* bar_ = nullptr;
    // Which of the page's widths: the views each rebuild makes take it in place.
    WidthForm* form_ = nullptr;

    QString format_ = QStringLiteral("png");
    int dpi_ = 150;
    QStringList outputFiles_;
    bool built_ = false;
    struct FileRow {
        QWidget* row;
        ElidedLabel* name;
        ElidedLabel* path;
    };
    struct Views {
        QWidget* placeholder = nullptr;
        QWidget* files = nullptr;
        QVBoxLayout* list = nullptr;
        QList<FileRow> fileRows;
    } views_;
};

}  // namespace tolvane
