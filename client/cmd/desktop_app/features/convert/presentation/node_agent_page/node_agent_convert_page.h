#pragma once

// The frame the single-file node-agent pages share (audio, video, video to GIF, HEIC, SVG, icon):
// the banner while the node agent was away at opening, the header card, the drop zone, the ready
// card, the progress card, the outcome card, the settings panel and the bottom bar, and one
// conversion run. Before the call the wanted output name is made free (never an existing file,
// never the input) and held while the call runs.
//
// A page fills a NodeAgentPageSpec, builds its settings in settingsSections(), names its output
// in wantedOutputPath() and sends its call in send(); it ends its constructor with init().

#include "brivanta/client/common/common.pb.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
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

// What a page reads of a convert facade reply; `error` is the safe public message of its error.
struct NodeAgentReply {
    bool success = false;
    QString outputFile;
    std::optional<QString> error;
};

NodeAgentReply nodeAgentReplyOf(bool success, const std::string& outputFile, const brivanta::client::common::Error* error);

template <class Reply>
NodeAgentReply nodeAgentReplyOf(const Reply& reply)
{
    return nodeAgentReplyOf(reply.success(), reply.output_file(), reply.has_error() ? &reply.error() : nullptr);
}

struct NodeAgentPageSpec {
    QString key;
    QString title;
    QString description;
    QString glyph;
    QString unavailableText;
    QStringList extensions;
    QString dropGlyph;
    QString dropTitle;
    QString dropSubtitle;
    bool imagePreview = false;
    double progress = -1;
    QString progressText;
    QString startLabel;
    QString busyLabel;
    QString startGlyph;
    QString settingsTitle;
    // Without a channel at the start: a warning as feedback (the page is unchanged), or the text
    // in the failure card.
    bool offlineWarns = false;
    QString offlineText;
    // The output folder card stands in the main column once a file is chosen; otherwise the page
    // puts outputDirectoryCard() into its settings, or has none.
    bool outputDirInMain = true;
    // Outcomes are repeated as feedback.
    bool announce = false;
    // The input's size is read when a conversion starts, not when the file is chosen.
    bool measureInputOnStart = false;
    // A success with an empty output file shows the requested path.
    bool emptyReplyUsesRequestedPath = false;
    QString failureFallback;
    QString thrownKey;
    QString thrownDefault;
    // The thrown failure shows as its public message rather than its own text.
    bool thrownAsPublicMessage = false;
    // The outcome card's text after a success and, when it has a default, the feedback repeating
    // it under the same key; both are looked up when shown.
    QString successKey;
    QString successDefault;
    QString successFeedbackDefault;
    std::function<bool()> channelAvailable;
};

// A translation key with the text shown where the table lacks it, as a page's spec names them.
struct SpecText {
    const char* key;
    const char* fallback;
};

// What each page's spec opens with: the tool's key, the header card, the text while the node agent
// is away, and the drop zone.
struct NodeAgentPageOpening {
    const char* key;
    SpecText title;
    SpecText description;
    const char* glyph;
    SpecText unavailable;
    const char* dropGlyph;
    SpecText dropTitle;
    SpecText dropSubtitle;
};

NodeAgentPageSpec openNodeAgentPageSpec(const NodeAgentPageOpening& opening, QStringList extensions);

// The start button's label, its label while the run goes, its glyph, and the settings' title.
void useRunTexts(NodeAgentPageSpec& spec, SpecText start, SpecText busy, const char* startGlyph, SpecText settingsTitle);

// The run of a page that converts: "开始转换" ("转换中..." while it runs) with the transform glyph,
// beside the settings titled "转换设置".
void useConvertRunTexts(NodeAgentPageSpec& spec);

// How a failed run reads: without a channel, with no message of its own, and when the call throws
// (`thrownDefault` with {error}).
void useFailureTexts(NodeAgentPageSpec& spec, SpecText offline, SpecText fallback, const char* thrownKey,
                     const char* thrownDefault);

// The texts of a success that do not follow the page's settings: the outcome card's and, unless
// `feedbackDefault` is null, the feedback's (under the same key).
void useSuccessTexts(NodeAgentPageSpec& spec, const char* key, const char* cardDefault, const char* feedbackDefault = nullptr);

// The page asks `service` whether its channel is up; the service outlives the page.
template <class Service>
void watchChannelOf(NodeAgentPageSpec& spec, Service& service)
{
    spec.channelAvailable = [&service] { return service.isChannelAvailable(); };
}

// How the pages of the advanced convert service behave: a start without a channel warns and leaves
// the page as it is, the output folder is chosen in the settings, outcomes are announced, the
// input is measured when the run starts, and a success without a written name shows the name
// asked for.
void useAdvancedServiceBehaviour(NodeAgentPageSpec& spec);

class NodeAgentConvertPage : public QWidget {
    Q_OBJECT
public:
    NodeAgentConvertPage(NodeAgentPageSpec spec, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                         std::function<void()> onBack, QWidget* parent = nullptr);

    QCoro::Task<void> pickFile();
    QCoro::Task<void> handleDroppedFile(QString path);
    QCoro::Task<void> pickOutputDir();
    void clearFile();
    QCoro::Task<void> startConvert();

    std::optional<QString> selectedFile() const { return selectedFile_; }
    std::optional<QString> outputDir() const { return outputDir_; }
    std::optional<qint64> inputSize() const { return inputSize_; }
    std::optional<QString> outputPath() const { return outputPath_; }
    std::optional<qint64> outputSize() const { return outputSize_; }
    std::optional<QString> errorMessage() const { return errorMessage_; }
    bool succeeded() const { return succeeded_; }
    bool isConverting() const { return converting_; }
    bool wasAvailableAtOpening() const { return available_; }
    // The folder the output goes to: the chosen one, else the input's.
    QString effectiveOutputDir() const;

protected:
    void init();
    // The output the node agent is asked to write, before it is made free.
    virtual QString wantedOutputPath(const QString& input, const QString& folder) const = 0;
    virtual QCoro::Task<NodeAgentReply> send(QString input, QString output) = 0;
    virtual QList<QWidget*> settingsSections() = 0;
    // Shown while a file is chosen and there is neither a run nor an outcome.
    virtual QWidget* readyCard() { return nullptr; }
    // The spec's success texts, unless a page's texts follow its settings.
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
    void rebuildMain();
    void rebuildBottomBar();
    void fail(const QString& message);

    NodeAgentPageSpec spec_;
    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    bool available_ = false;
    std::optional<QString> selectedFile_;
    std::optional<qint64> inputSize_;
    std::optional<QString> outputDir_;
    bool converting_ = false;
    bool succeeded_ = false;
    std::optional<QString> outputPath_;
    std::optional<qint64> outputSize_;
    std::optional<QString> errorMessage_;
    ToolPageFrame* layout_ = nullptr;
    ToolWorkScroll* work_ = nullptr;
    QVBoxLayout* settings_ = nullptr;
};

// The size of a file that exists, else none.
std::optional<qint64> existingFileSize(const QString& path);

}  // namespace tolvane
