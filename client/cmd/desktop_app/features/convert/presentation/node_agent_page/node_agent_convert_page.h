#pragma once

// The frame the single-file node-agent pages share (audio, video, video to GIF, HEIC, SVG, icon):
// the banner while the node agent was away at opening, the header card, the drop zone, the ready
// card, the settings panel, and one conversion at a time as a ToolRun, whose bar, progress block
// and outcome card follow it. The run makes the wanted output name free (never an existing file,
// never the input) and holds it while the call runs.
//
// A page gives its NodeAgentPageSpec, builds its settings in settingsSections(), names its output
// in wantedOutputPath() and makes its call in call(); it ends its constructor with init().
//
//   AudioConvertPage(...) : NodeAgentConvertPage(audioSpec(service), feedback, picker, onBack) { init(); }
//   NodeAgentCall call() const override { return [&service = service_, sent = settings_](QString in, QString out) { ... }; }

#include "features/convert/presentation/node_agent_page/node_agent_page_spec.h"

#include "core/tool_run/tool_run.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;
class ToolPageFrame;
class ToolWorkScroll;

// What one conversion gave: the reply, and once it worked the file written with the sizes read
// around the call.
struct NodeAgentRunEnd {
    NodeAgentReply reply;
    QString written;
    std::optional<qint64> inputSize;  // measured when the run started, for the pages that do
    std::optional<qint64> outputSize;
};

class NodeAgentConvertPage : public QWidget {
    Q_OBJECT
public:
    NodeAgentConvertPage(NodeAgentPageSpec spec, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                         std::function<void()> onBack, QWidget* parent = nullptr);

    QCoro::Task<void> pickFile();
    QCoro::Task<void> handleDroppedFile(QString path);
    QCoro::Task<void> pickOutputDir();
    void clearFile();
    // What the start button does; false when no run started (none chosen, one runs, or refused).
    bool startConvert();

    const ToolRun<NodeAgentRunEnd>& run() const { return *run_; }
    std::optional<QString> selectedFile() const { return selectedFile_; }
    std::optional<QString> outputDir() const { return outputDir_; }
    std::optional<qint64> inputSize() const { return inputSize_; }
    std::optional<QString> outputPath() const;
    std::optional<qint64> outputSize() const;
    std::optional<QString> errorMessage() const;
    bool succeeded() const { return run_->status().phase == ToolRunPhase::done; }
    bool isConverting() const { return run_->status().isBusy(); }
    bool wasAvailableAtOpening() const { return available_; }
    // The folder the output goes to: the chosen one, else the input's.
    QString effectiveOutputDir() const;

protected:
    void init();
    // The output the node agent is asked to write, before it is made free.
    virtual QString wantedOutputPath(const QString& input, const QString& folder) const = 0;
    virtual NodeAgentCall call() const = 0;
    virtual QList<QWidget*> settingsSections() = 0;
    // Shown while a file is chosen and there is neither a run nor an outcome.
    virtual QWidget* readyCard() { return nullptr; }
    // The success texts of its NodeAgentPageSpec, unless a page's texts follow its settings.
    virtual QString successText() const;
    virtual std::optional<QString> successFeedback() const;
    // Chooses a file; a page that must learn more about it first overrides this.
    virtual QCoro::Task<void> load(QString path);
    void selectFile(const QString& path, std::optional<qint64> size);
    void refreshSettings();
    void rebuild();
    QWidget* outputDirectoryCard();
    AppFeedbackNotifier& feedback() { return feedback_; }
    const NodeAgentPageSpec& spec() const { return spec_; }

private:
    ToolRunSpec<NodeAgentRunEnd> runSpec();
    std::optional<ToolRunJob<NodeAgentRunEnd>> prepareRun();
    std::optional<ToolResultContent> shownEnd(const ToolRunState<NodeAgentRunEnd>& state) const;
    void endRun(const ToolRunState<NodeAgentRunEnd>& state);
    // A new input or none: the outcome shown goes.
    void forgetOutcome();
    void rebuildMain();
    void rebuildBottomBar();

    NodeAgentPageSpec spec_;
    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    ToolRun<NodeAgentRunEnd>* run_ = nullptr;
    ToolRunPhase shownPhase_ = ToolRunPhase::idle;
    bool available_ = false;
    std::optional<QString> selectedFile_;
    std::optional<qint64> inputSize_;
    std::optional<QString> outputDir_;
    ToolPageFrame* layout_ = nullptr;
    ToolWorkScroll* work_ = nullptr;
    QVBoxLayout* settings_ = nullptr;
};

}  // namespace tolvane
