#pragma once

// The PDF OCR tool: a one-file card page that sends the PDF to the node agent's OCR stream and
// saves the text as one file or one file per page. Its options panel picks the OCR mode (built-in,
// local plug-in, a configured vision model) and the output form; the built-in mode shows the OCR
// OCR model preparation card.
//
//   push(new OneFileToolPage(pdfOcrTool(scope, back), feedback, picker));

#include "brivanta/facade/document/pdf_advanced.pb.h"
#include "core/state/subscription.h"
#include "core/tool_pages/one_file_card_body.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace tolvane {

class DocumentAdvancedGrpcService;
class OCRModelPreparationCard;
class ProviderContainer;

enum class PDFOCROutputMode { singleFile, pages };

// One per opened tool, shared by the panel and the run; the choices stay from run to run.
struct PDFOCRToolConfig {
    brivanta::facade::document::PDFOCRMode mode = brivanta::facade::document::PDF_OCR_MODE_BUILTIN;
    PDFOCROutputMode outputMode = PDFOCROutputMode::singleFile;
    QString vlmProviderId;
};

class PdfOcrOptionsPanel : public QWidget {
    Q_OBJECT
public:
    // Without a scope there is no model card and no configured vision model.
    PdfOcrOptionsPanel(ProviderContainer* scope, std::shared_ptr<PDFOCRToolConfig> config, QWidget* parent = nullptr);

    void setMode(brivanta::facade::document::PDFOCRMode mode);
    void setOutputMode(PDFOCROutputMode mode);
    void setVlmProvider(const QString& providerId);

signals:
    // The choices' segments follow it.
    void synced();

private:
    // The parts are built once; a choice shows or hides them and sets what they show.
    void build();
    void buildVlmChoice(QVBoxLayout* column);
    void sync();
    void syncVlmChoice();

    ProviderContainer* scope_;
    std::shared_ptr<PDFOCRToolConfig> config_;
    QWidget* modelHolder_ = nullptr;
    OCRModelPreparationCard* models_ = nullptr;
    struct VlmChoice {
        QWidget* section = nullptr;
        QProgressBar* loading = nullptr;
        QLabel* failed = nullptr;
        QLabel* none = nullptr;
        QWidget* choiceBox = nullptr;
        QComboBox* choice = nullptr;
    } vlm_;
    Subscription vlmWatch_;
};

OneFileTool pdfOcrTool(ProviderContainer* scope, std::function<void()> back,
                       DocumentAdvancedGrpcService* service = nullptr);

}  // namespace tolvane
