#pragma once

// The batch QR page: one code per non-blank line of the field, named after its content, written
// one after another into the chosen folder with the page's style as it is when each line starts.
// A run can be cancelled between lines and goes on past failed lines, listing them at the end.
// Every run keeps its own counters, so a cancelled run that is still finishing its line never
// touches the next one; leaving the page does not stop a run.

#include "features/image_tools/presentation/pages/batch_code_common/batch_code_page_run.h"
#include "features/image_tools/presentation/pages/image_qrcode/qrcode_style_sections.h"
#include "features/image_tools/services/code/image_qrcode_render_service.h"
#include "core/widgets/binding/bound_part.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPlainTextEdit;

namespace tolvane {

class AppFeedbackNotifier;
class BatchCodeProgress;
class ToolPageFrame;
class LineListInput;
class FilePicker;
class ToolRunBar;

struct BatchQrcodeSettings {
    int size = 300;
    QrStyle style;
    QString outputFormat = QStringLiteral("png");
    QString outputDir;
};

class ImageBatchQrcodePage : public QWidget {
    Q_OBJECT
public:
    ImageBatchQrcodePage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                         std::function<void()> onBack, QWidget* parent = nullptr);

    QStringList contentLines() const;
    const BatchQrcodeSettings& settings() const { return settings_; }
    // The counts shown (of the latest run), if any.
    const ToolBatchTally* run() const { return counts_ ? &*counts_ : nullptr; }
    const ToolRunBase& toolRun() const { return *runner_; }
    // Lines are being written and no cancel was asked for.
    bool isGenerating() const { return runner_->status().phase == ToolRunPhase::running; }
    QPlainTextEdit* contentField() const { return content_; }
    ToolPageFrame* frame() const { return frame_; }

    void edit(const std::function<void(BatchQrcodeSettings&)>& change);
    QCoro::Task<void> selectLogo();
    QCoro::Task<void> selectOutputDir();
    // Starts a run over the field's lines; false when none can start (no lines, one running).
    bool generateBatchQRCodes() { return runner_->start(); }
    void cancelBatch() { runner_->cancel(); }

signals:
    void updated();

private:
    QWidget* buildContentArea();
    QWidget* buildSettings();
    ToolRunBar* buildBottomBar();
    // Each change of the lines, the settings or the run: the parts bound where they are made
    // follow it.
    void refresh();
    Follow updates() const { return {this, &ImageBatchQrcodePage::updated}; }
    QrRenderRequest requestFor(const QString& line) const;
    std::optional<ToolRunJob<ToolBatchTally>> prepareRun();

    std::shared_ptr<FilePicker> picker_;
    BatchQrcodeSettings settings_;
    std::optional<ToolBatchTally> counts_;  // of the latest run
    ToolRun<ToolBatchTally>* runner_;
    ToolPageFrame* frame_;
    LineListInput* input_ = nullptr;
    QPlainTextEdit* content_ = nullptr;
    std::unique_ptr<QrStyleSections> style_;
    BatchCodeProgress* progress_ = nullptr;
};

}  // namespace tolvane
