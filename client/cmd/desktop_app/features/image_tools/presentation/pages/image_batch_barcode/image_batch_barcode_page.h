#pragma once

// The batch barcode page: one barcode per non-blank line of the field, named after its content,
// written one after another into the chosen folder with the page's settings as they are when each
// line starts. A run can be cancelled between lines and goes on past failed lines, listing them at
// the end. Every run keeps its own counters, so a cancelled run that is still finishing its line
// never touches the next one; leaving the page does not stop a run.

#include "features/image_tools/presentation/pages/batch_code_common/batch_code_page_run.h"
#include "features/image_tools/presentation/pages/image_barcode/barcode_look_sections.h"
#include "features/image_tools/services/code/image_barcode_service.h"
#include "core/widgets/binding/bound_part.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace tolvane {

class AppFeedbackNotifier;
class BarcodePreviewCard;
class BatchCodeProgress;
class FilePicker;
class LineListInput;

struct BatchBarcodeSettings {
    QString barcodeType = QStringLiteral("Code128");
    BarcodeLook look;
    QString outputFormat = QStringLiteral("png");
    QString outputDir;
};

class ImageBatchBarcodePage : public QWidget {
    Q_OBJECT
public:
    ImageBatchBarcodePage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                          std::function<void()> onBack, QWidget* parent = nullptr);

    // The field's placeholder lines for a type value.
    static QString hintTextFor(const QString& type);

    QStringList contentLines() const;
    const BatchBarcodeSettings& settings() const { return settings_; }
    const ToolBatchTally* run() const { return counts_ ? &*counts_ : nullptr; }
    const ToolRunBase& toolRun() const { return *runner_; }
    // Lines are being written and no cancel was asked for.
    bool isGenerating() const { return runner_->status().phase == ToolRunPhase::running; }
    QPlainTextEdit* contentField() const { return content_; }
    BarcodePreviewCard* preview() const { return preview_; }
    QPushButton* generateButton() const { return generate_; }

    void edit(const std::function<void(BatchBarcodeSettings&)>& change);
    QCoro::Task<void> selectOutputDir();
    // Starts a run over the field's lines; false when none can start (no lines, one running).
    bool generateBatchBarcodes() { return runner_->start(); }
    void cancelBatch() { runner_->cancel(); }

signals:
    void updated();

private:
    QWidget* buildContentArea();
    QWidget* buildSettings();
    // Each change of the lines, the settings or the run: the parts bound where they are made
    // follow it.
    void refresh();
    Follow updates() const { return {this, &ImageBatchBarcodePage::updated}; }
    BarcodeRequest requestFor(const QString& line) const;
    std::optional<ToolRunJob<ToolBatchTally>> prepareRun();

    std::shared_ptr<FilePicker> picker_;
    BatchBarcodeSettings settings_;
    std::optional<ToolBatchTally> counts_;  // of the latest run
    ToolRun<ToolBatchTally>* runner_;
    LineListInput* input_ = nullptr;
    QPlainTextEdit* content_ = nullptr;
    BarcodePreviewCard* preview_ = nullptr;
    std::unique_ptr<BarcodeLookSections> look_;
    QPushButton* generate_ = nullptr;
    BatchCodeProgress* progress_ = nullptr;
};

}  // namespace tolvane
