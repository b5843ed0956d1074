#pragma once

// The common page of a single-video tool: choose a file and load what is known of it, then one
// node-agent call at a time as a ToolRun behind the overlay, where "Cancel waiting" stops only the
// waiting (the call goes on unseen and its reply is dropped). The run exchanges the page's output
// name for a free one (never an existing file, never the input), held until the call ends, and
// its end is told as feedback in the page's words.
//
// A page names its texts, its output in wantedOutputPath() and its call in runCall(), which reads
// what it needs of the page before its first wait; it ends its constructor with initFrame().

#include "features/video/data/video_metadata.h"
#include "features/video/presentation/pages/common/video_tool_context.h"

#include "core/tool_run/tool_run.h"

#include "brivanta/client/common/common.pb.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace tolvane {

class ToolPageFrame;
class ToolRunButton;

// What one call gave back, read by the page's texts.
struct VideoRunOutcome {
    bool success = false;
    QString outputFile;
    std::optional<brivanta::client::common::Error> error;
    // A failure already put in public words by the call (the attachment tools').
    std::optional<QString> errorText;
    int outputCount = 0;
};

class VideoToolPageBase : public QWidget {
    Q_OBJECT
public:
    ~VideoToolPageBase() override;

    QCoro::Task<void> pickFile();
    // The picker's answer, also for tests and drops.
    QCoro::Task<void> selectFile(QString path);
    // What the start button does; false when no run started (none chosen, one runs, or the page
    // cannot run as it is).
    bool startRun() { return run_->start(); }
    // The overlay's "Cancel waiting".
    void cancelProcessing() { run_->cancel(); }
    // Pages that offer one: later runs write there instead of beside the input.
    QCoro::Task<void> pickOutputDir();
    const std::optional<QString>& outputDir() const { return outputDir_; }

    const std::optional<QString>& selectedPath() const { return selectedPath_; }
    const std::optional<VideoMetadata>& metadata() const { return metadata_; }
    const ToolRun<VideoRunOutcome>& run() const { return *run_; }
    bool isProcessing() const { return run_->status().isBusy(); }
    ToolPageFrame* frame() const { return frame_; }
    ToolRunButton* processButton() const;

protected:
    struct Texts {
        QString title;
        QString description;
        QString glyph;
        QColor color;
        QString processLabel;
        QString emptyGlyph;
        QString selectLabel;
    };

    // A translation key with the text shown where the table lacks it.
    struct TextRef {
        const char* key = nullptr;
        const char* fallback = nullptr;
    };
    // What the end of a run says. Looked up when it is said, so it follows the language in force;
    // a page names its own title and failure and keeps the other defaults or replaces them.
    struct RunTexts {
        TextRef saved{"video_tools.feedback.generic_saved", "已保存到 {file}"};  // {file}: the written file's name
        TextRef completeTitle;
        TextRef failed;  // {error}
        TextRef unknownError{"video_tools.feedback.unknown_error", "未知错误"};
        TextRef cancelWaiting{"video_tools.feedback.cancel_waiting", "已取消等待，后台处理可能仍会继续"};
    };
    // The spacing of a file selector above a titled preview panel; no spacing keeps the layout's own.
    struct PreviewPanelLook {
        int gap = 16;
        int padding = 16;
        std::optional<int> spacing;
    };

    VideoToolPageBase(VideoToolContext context, Texts texts, QWidget* parent = nullptr);

    // Builds the frame; derived constructors call it once their own state is set.
    void initFrame();

    // What the page accepts and needs of a chosen file.
    virtual QStringList acceptedExtensions() const;
    // A refusal text for a file the page cannot work with, or none.
    virtual std::optional<QString> refusal(const VideoMetadata& metadata) const;
    // Takes a chosen file: the page sets its defaults from the metadata here.
    virtual void takeFile(const QString& path, const VideoMetadata& metadata);
    virtual bool canRun() const { return selectedPath_.has_value(); }
    // Pages that need nothing of the file but its path take it without asking the node agent.
    virtual bool loadsMetadata() const { return true; }

    // The path the page would write; the run takes the first free one like it.
    virtual QString wantedOutputPath(const QString& input) const = 0;
    virtual QCoro::Task<VideoRunOutcome> runCall(QString input, QString output) = 0;
    // By default these say runTexts_.
    virtual QString successMessage(const VideoRunOutcome& outcome) const;
    virtual QString successTitle() const;
    virtual QString failureMessage(const QString& error) const;
    virtual QString unknownErrorText() const;
    virtual QString cancelWaitingText() const;
    // The fallbacks of the pages written in English first.
    void useEnglishRunFallbacks();

    // The settings block with a file chosen; rebuilt by refresh().
    virtual QWidget* buildSettings() = 0;
    virtual QWidget* buildFileSelector();
    virtual QWidget* buildInfoPanel();
    // Redraws every block from the state.
    void refresh();
    // The start button follows whether the page can run now.
    void refreshProcessButton();
    // The folder row with its "选择" / "更改" button.
    QWidget* buildOutputRow();
    // The output folder when chosen, else the input's.
    QString outputFolderFor(const QString& input) const;
    // `selector` above a panel titled `title`; `fill` adds the panel's body below the title.
    static QWidget* selectorAbovePreview(QWidget* selector, const QString& title, PreviewPanelLook look,
                                         const std::function<void(QVBoxLayout&)>& fill);
    // The column of a settings block: no margins, `spacing` between sections.
    static QVBoxLayout* settingsColumn(QWidget* panel, int spacing = 16);

    VideoToolContext context_;
    Texts texts_;
    RunTexts runTexts_;
    std::optional<QString> selectedPath_;
    std::optional<VideoMetadata> metadata_;
    std::optional<QString> outputDir_;

private:
    std::optional<ToolRunJob<VideoRunOutcome>> prepareRun();
    std::optional<QString> failureOf(const VideoRunOutcome& outcome) const;
    void endRun(const ToolRunState<VideoRunOutcome>& state);

    ToolPageFrame* frame_ = nullptr;
    ToolRun<VideoRunOutcome>* run_ = nullptr;
    bool picking_ = false;
};

// The duration refusal that trim, split and speed share.
QString durationUnavailableText(const QString& fallback = QStringLiteral("无法读取视频时长，请确认本地处理服务可用后重试"));
// That refusal for metadata without a duration, none otherwise; `fallback` as above when given.
std::optional<QString> durationRefusal(const VideoMetadata& metadata);
std::optional<QString> durationRefusal(const VideoMetadata& metadata, const QString& fallback);
// The reply's public message, else `unknown`.
QString replyErrorText(const std::optional<brivanta::client::common::Error>& error, const QString& unknown);

template <class Response>
VideoRunOutcome outcomeOf(const Response& reply)
{
    VideoRunOutcome outcome;
    outcome.success = reply.success();
    outcome.outputFile = QString::fromStdString(reply.output_file());
    if (reply.has_error()) {
        outcome.error = reply.error();
    }
    return outcome;
}

}  // namespace tolvane
