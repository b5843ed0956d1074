#pragma once

// A video tool declared on core's one-file page: the formats it takes, the frame in the tool's
// accent with the processing overlay where "Cancel waiting" stops only the waiting (the call goes
// on unseen and its reply is dropped), the blocks body (the file, what is known of it, the
// settings once a video is chosen) and each end told as feedback in the tool's words, looked up
// when said. The page keeps its settings and what it learned of the file, and adds its check,
// output and call:
//
//   OneFileTool tool = videoOneFileTool("video_trim", texts, accent, words, context.onBack);
//   tool.check = facts_.check(context.service, durationRefusal);
//   tool.taken = [this](const QString& path) { total_ = *facts_.take(path).duration; };
//   tool.body = videoBlocks({.facts = &facts_, .texts = texts, .settings = [this] { return buildSettings(); },
//                            .update = [this] { showRange(); }});
//   tool.wantedOutput = [](const QString& input, const QString&) { return suffixedOutputPath(input, "_trimmed"); };
//   tool.call = [this](const QString&) { return clipCall(); };  // copies of the range and the service
//   declare(std::move(tool));

#include "features/video/data/video_metadata.h"
#include "features/video/presentation/widgets/video_input_options.h"

#include "core/tool_pages/one_file_tool.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/tool_file_input.h"

#include "brivanta/client/common/common.pb.h"

#include <QHash>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace tolvane {

class OutputLocationRow;
class ToolRunButton;

// The words a video page shows from its start: the header, the start button and the file block.
struct VideoToolTexts {
    QString title;
    QString description;
    QString glyph;
    QString processLabel;
    QString emptyGlyph;  // over "请先选择视频文件" before a video is chosen
    QString selectLabel;
};

// A translation key with the text shown where the table lacks it.
struct VideoTextRef {
    const char* key = nullptr;
    const char* fallback = nullptr;
};

// What the end of a run says. Looked up when it is said, so it follows the language in force; a
// page names its own title and failure and keeps the other defaults or replaces them.
struct VideoRunWords {
    VideoTextRef saved{"video_tools.feedback.generic_saved", "已保存到 {file}"};  // {file}: the written file's name
    VideoTextRef completeTitle;
    VideoTextRef failed;  // {error}
    VideoTextRef unknownError{"video_tools.feedback.unknown_error", "未知错误"};
    VideoTextRef cancelWaiting{"video_tools.feedback.cancel_waiting", "已取消等待，后台处理可能仍会继续"};
    // The words of a failure given its reason; none: `failed` with {error}.
    std::function<QString(const QString& reason)> failure;

    // The fallbacks of the pages written in English first.
    VideoRunWords& inEnglish();
};

// The formats a video page takes unless it names its own.
QStringList videoExtensions();

// The tool keyed `key` (its page is "<key>_page") with the video frame, the run's words and its
// ends; `accent` colours the badge, the description and the start button.
OneFileTool videoOneFileTool(const QString& key, const VideoToolTexts& texts, ColorFn accent, VideoRunWords words,
                             std::function<void()> onBack);

// What a video page knows of the file it holds: the node agent's description, learned when the
// file was checked and kept once the page took it. The learning outlives the page.
class VideoFacts {
public:
    using Refusal = std::function<std::optional<QString>(const VideoMetadata& metadata)>;

    // The page's check: loads the metadata, then refuses the file as `refusal` says, reading the
    // metadata alone (never the page, which may be gone by then).
    std::function<QCoro::Task<std::optional<QString>>(QString path)> check(VideoGrpcService& service,
                                                                          Refusal refusal = {}) const;
    // The page took `path`: what was learned of it is its metadata now.
    const VideoMetadata& take(const QString& path);
    const std::optional<VideoMetadata>& metadata() const { return metadata_; }

private:
    // What was learned of each file checked and not yet taken, shared with the checks in flight:
    // of two files picked at once, each is taken with its own.
    std::shared_ptr<QHash<QString, VideoMetadata>> learned_ = std::make_shared<QHash<QString, VideoMetadata>>();
    std::optional<VideoMetadata> metadata_;
};

// The blocks of a video page: the file block, the panel of what is known of it and the settings,
// or the stand-in for the settings before a video is chosen; made for each state, the file block
// and the facts' panel set in place for another video, the page's parts by its `update`.
struct VideoBlocks {
    const VideoFacts* facts = nullptr;  // none: the page needs nothing of the file but its path
    VideoToolTexts texts;
    // Changes the file block's options and what it shows of the chosen video after the video
    // defaults (a page's own hint, name or badge).
    std::function<void(ToolFileInput::Options& options, VideoChosenFile& chosen)> file;
    // Puts a preview around the file block once a video is chosen; none: the block alone.
    std::function<QWidget*(QWidget* selector)> preview;
    // The panel beside the file; none: the file's facts. `showsInfo` false: no panel.
    std::function<QWidget*()> info;
    bool showsInfo = true;
    std::function<QWidget*()> settings;
    // Sets the page's own parts (its settings, its panel, its preview) from its state, in place,
    // while a video is chosen: after each build, each change of the page and each phase of its run.
    std::function<void()> update;
};
OneFileBody videoBlocks(VideoBlocks blocks);

// The start button of a page in the video frame.
ToolRunButton* videoProcessButton(const OneFileToolPage& page);
// The page's folder row with its "选择" / "更改" button, its glyph in `accent` once chosen,
// showing the page's folder again after each of its updates.
OutputLocationRow* videoOutputRowOf(OneFileToolPage& page, const ColorFn& accent);

// The spacing of a file selector above a titled preview panel; no spacing keeps the layout's own.
struct PreviewPanelLook {
    int gap = 16;
    int padding = 16;
    std::optional<int> spacing;
};
// `selector` above a panel titled `title`; `fill` adds the panel's body below the title.
QWidget* selectorAbovePreview(QWidget* selector, const QString& title, PreviewPanelLook look,
                              const std::function<void(QVBoxLayout&)>& fill);
// The column of a settings block: no margins, `spacing` between sections.
QVBoxLayout* settingsColumn(QWidget* panel, int spacing = 16);

// The refusal of metadata without a duration that trim, split and speed share, none otherwise;
// the second with the fallback of the pages written in English first.
std::optional<QString> durationRefusal(const VideoMetadata& metadata);
std::optional<QString> durationRefusalInEnglish(const VideoMetadata& metadata);

// A node-agent reply as the one-file page reads it: its error in public words (blank: the tool's
// unknown error).
OneFileReply videoReplyOf(bool success, const std::string& outputFile, const brivanta::client::common::Error* error);
template <class Response>
OneFileReply videoReplyOf(const Response& reply)
{
    return videoReplyOf(reply.success(), reply.output_file(), reply.has_error() ? &reply.error() : nullptr);
}

}  // namespace tolvane
