/*
 * Supplies the shared parts of a video tool on the one-file page: its declaration, file check,
 * blocks and reply conversion. A check loads a file's metadata and stores it by path in a map
 * shared with VideoFacts; take then moves that entry into the facts the page shows. The blocks
 * read those facts when built and again through bindings on the page's updates, so the facts must
 * outlive the widgets. When a run ends, videoReplyOf turns the service's answer into the page's
 * reply, and the closures made by videoOneFileTool put it into words.
 */
#include "features/video/presentation/pages/common/video_one_file_tool.h"

#include "features/video/presentation/pages/common/video_texts.h"
#include "features/video/presentation/widgets/processing_widgets.h"
#include "features/video/presentation/widgets/video_info_panel.h"
#include "features/video/presentation/widgets/video_output_row.h"
#include "features/video/presentation/widgets/video_tool_frame.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/services/error_record.h"
#include "core/tool_pages/one_file_tool_page.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <QFileInfo>
#include <QVBoxLayout>

namespace tolvane {

namespace {

QString wordsOf(const VideoTextRef& ref)
{
    return t(ref.key, ref.fallback);
}

// Free of the page: the check's coroutine may outlive it, and writes only what it shares.
QCoro::Task<std::optional<QString>> checkVideo(VideoGrpcService& service, VideoFacts::Refusal refusal,
                                               std::shared_ptr<QHash<QString, VideoMetadata>> learned,
                                               QString path)
{
    // The path, the refusal and the map are parameters by value, so they live in the coroutine
    // across the wait. The service is only referenced and must outlive the check.
    auto loading = VideoMetadata::load(service, path);
    VideoMetadata metadata = co_await std::move(loading);
    // An empty refusal accepts whatever was loaded. A refused file returns before the insert, so
    // its metadata never reaches the map.
    if (refusal) {
        if (auto refused = refusal(metadata)) {
            co_return refused;
        }
    }
    learned->insert(path, std::move(metadata));
    co_return std::nullopt;
}

std::optional<QString> refusedWithout(const VideoMetadata& metadata, const char* fallback)
{
    // Only the presence of a duration is tested, not its length.
    if (metadata.duration) {
        return std::nullopt;
    }
    return t("video_tools.feedback.duration_unavailable_connect_agent", fallback);
}

}  // namespace

// Replaces the fallbacks alone and leaves the keys, so a translation in the table still comes
// first. `completeTitle` and `failed` stay as the page set them. It changes this object and
// returns it for chaining.
VideoRunWords& VideoRunWords::inEnglish()
{
    saved.fallback = "Saved to {file}";
    unknownError.fallback = "Unknown error";
    cancelWaiting.fallback = "Cancelled waiting. Background processing may continue.";
    return *this;
}

QStringList videoExtensions()
{
    return {QStringLiteral("mp4"), QStringLiteral("avi"), QStringLiteral("mkv"),
            QStringLiteral("mov"), QStringLiteral("flv"), QStringLiteral("wmv")};
}

OneFileTool videoOneFileTool(const QString& key, const VideoToolTexts& texts, ColorFn accent, VideoRunWords words,
                             std::function<void()> onBack)
{
    // Shared by failed runs and the missing free name, so both are worded alike. A page's own
    // `failure` function takes precedence over the `failed` text.
    const auto failure = [words](const QString& reason) {
        // A reply without a reason reaches here blank: the unknown error, in the words of now.
        const QString told = reason.trimmed().isEmpty() ? wordsOf(words.unknownError) : reason;
        return words.failure ? words.failure(told)
                             : video_text::withArg(words.failed.key, words.failed.fallback, "error", told);
    };
    // This reason is looked up while the tool is being declared and then goes through `failure`
    // like any other.
    const QString noFreeName = tolvane::tr(QStringLiteral("video_tools.feedback.no_free_output_name"),
                                           QStringLiteral("无法生成不覆盖已有文件的输出路径"));
    // The closures copy the words and texts they need, so nothing here refers to this function's
    // arguments after it returns. The frame closure copies `onBack` on each call instead of moving
    // it out, so it can be called again.
    return {.key = key,
            .extensions = videoExtensions(),
            .frame =
                [texts, accent, onBack = std::move(onBack)](QWidget* page, ToolRunBase& run) {
                    return ToolPageHolders{.frame = videoToolFrame(page, {.title = texts.title,
                                                                          .description = texts.description,
                                                                          .glyph = texts.glyph,
                                                                          .accent = accent,
                                                                          .onBack = onBack,
                                                                          .run = &run})};
                },
            .runTexts = {.start = texts.processLabel, .glyph = texts.glyph, .noFreeName = failure(noFreeName)},
            .cancel = ToolRunCancel::abandon,
            .failureText = failure,
            .end = {.successFeedback = [words](const OneFileReply& reply) {
                        return video_text::saved(words.saved.key, words.saved.fallback, reply.written);
                    },
                    .successTitle = [words](const OneFileReply&) { return wordsOf(words.completeTitle); },
                    .failureAsFeedback = true,
                    .cancelledText = [words] { return wordsOf(words.cancelWaiting); }}};
}

std::function<QCoro::Task<std::optional<QString>>(QString)> VideoFacts::check(VideoGrpcService& service,
                                                                             Refusal refusal) const
{
    // Captures the shared map rather than `this`, so a check still running stays valid after the
    // VideoFacts object is gone. The lambda is not itself a coroutine: it hands its captures to
    // checkVideo as arguments, which the coroutine keeps even if this closure is destroyed during
    // the wait.
    return [&service, refusal = std::move(refusal), learned = learned_](QString path) {
        return checkVideo(service, refusal, learned, std::move(path));
    };
}

const VideoMetadata& VideoFacts::take(const QString& path)
{
    // Taking removes the entry, so a second take of the same path without a new check falls back
    // to metadata built from the path and no reply. The returned reference points into
    // `metadata_`, and the next take overwrites what it refers to.
    metadata_ = learned_->contains(path) ? learned_->take(path) : VideoMetadata::fromReply(path, nullptr, std::nullopt);
    return *metadata_;
}

namespace {

// What the file block shows of the chosen video, after the page's own changes.
VideoChosenFile chosenFileOf(const OneFileToolPage& page, const VideoBlocks& blocks, ToolFileInput::Options& options)
{
    // A lasting empty value lets the reference below bind to either side without copying the
    // metadata.
    static const std::optional<VideoMetadata> unknown;
    const std::optional<VideoMetadata>& metadata = blocks.facts ? blocks.facts->metadata() : unknown;
    options.title = blocks.texts.selectLabel;
    options.subtitle = tolvane::tr(QStringLiteral("video_tools.common.video_format_hint"), QStringLiteral("支持 MP4、AVI、MKV、MOV 等格式"));
    VideoChosenFile file;
    // The name comes from the page and the details from the facts, so a video without known
    // metadata still shows its name.
    if (page.chosenFile()) {
        file.name = QFileInfo(*page.chosenFile()).fileName();
        if (metadata) {
            file.detail = metadata->fileSizeLabel();
            file.duration = metadata->durationLabel();
        }
    }
    // Runs last so that the page's hook can override the labels and details set above.
    if (blocks.file) {
        blocks.file(options, file);
    }
    return file;
}

}  // namespace

OneFileBody videoBlocks(VideoBlocks blocks)
{
    // The build and update closures, and the file view's getter that lives on after a build, share
    // this one immutable copy of the blocks.
    auto shared = std::make_shared<const VideoBlocks>(std::move(blocks));
    return {.build = [shared](OneFileToolPage& page) {
                const VideoBlocks& blocks = *shared;
                const bool chosen = page.chosenFile().has_value();
                ToolFileInput::Options options;
                // Called for what it writes into the options; the returned file is not needed
                // here, as the view below fetches its own.
                chosenFileOf(page, blocks, options);
                if (chosen) {
                    // The getter computes the file anew on each call and discards the options it
                    // has to pass along. It refers to the page, which must therefore outlive the
                    // view.
                    options.content = videoChosenFileView(
                        [&page, shared] {
                            ToolFileInput::Options shown;
                            return chosenFileOf(page, *shared, shown);
                        },
                        page.updates(), [&page] { launchGuarded(page.pickFile()); });
                }
                QWidget* selector = page.fileInput(videoInputOptions(std::move(options)));
                // Without a video the build ends here with a placeholder, so the page's preview,
                // info and settings functions are not called and may assume a chosen file.
                if (!chosen) {
                    page.frame()->setBlocks(selector, nullptr,
                                            selectVideoFirstPlaceholder(blocks.texts.emptyGlyph,
                                                                        tolvane::tr(QStringLiteral("video_tools.common.select_video_first"),
                                                                                    QStringLiteral("请先选择视频文件"))));
                    return;
                }
                // The preview receives the file block and returns the widget that takes its place
                // in the frame, so it has to include the block it was given.
                if (blocks.preview) {
                    selector = blocks.preview(selector);
                }
                QWidget* info = nullptr;
                if (blocks.showsInfo) {
                    // The page's own panel wins over the facts' one; with neither a panel function
                    // nor metadata, the info slot stays null.
                    if (blocks.info) {
                        info = blocks.info();
                    } else if (blocks.facts && blocks.facts->metadata()) {
                        auto* panel = new VideoInfoPanel(VideoInfoPanel::valuesOf(*blocks.facts->metadata()));
                        // The binding reads the facts again through the pointer, so another video
                        // updates this panel in place. If the metadata is absent at that moment,
                        // the panel keeps its earlier values.
                        bindValue(panel, page.updates(), [facts = blocks.facts] {
                            return facts->metadata() ? std::optional(VideoInfoPanel::valuesOf(*facts->metadata())) : std::nullopt;
                        }, [](VideoInfoPanel* shown, const std::optional<VideoInfoPanel::Values>& values) {
                            if (values) {
                                shown->setValues(*values);
                            }
                        });
                        info = panel;
                    }
                }
                // `settings` has to be set for any page that can hold a video: calling an empty
                // std::function throws std::bad_function_call.
                page.frame()->setBlocks(selector, info, blocks.settings());
            },
            .update = [shared](OneFileToolPage& page) {
                const VideoBlocks& blocks = *shared;
                // The page's parts are those of the chosen state.
                if (blocks.update && page.chosenFile()) {
                    blocks.update();
                }
            }};
}

ToolRunButton* videoProcessButton(const OneFileToolPage& page)
{
    // Passing the frame instead of the page selects the other overload, so this does not call
    // itself.
    return videoProcessButton(*page.frame());
}

OutputLocationRow* videoOutputRowOf(OneFileToolPage& page, const ColorFn& accent)
{
    // Reads the page at every call and holds its own copy of the accent, since the binding below
    // keeps using it after this function returns.
    const auto shown = [&page, accent] {
        return VideoOutputRow{.folder = page.outputFolder(), .chosen = page.outputDir().has_value(), .accent = accent};
    };
    OutputLocationRow* row = page.outputRow(videoOutputRow(shown()));
    // The folder and chosen pair is the value being watched; the setter ignores it and rebuilds
    // the whole row description from the page.
    bindValue(row, page.updates(), [&page] { return std::pair(page.outputFolder(), page.outputDir().has_value()); },
              [shown](OutputLocationRow* part, const auto&) { showVideoOutputRow(part, shown()); });
    return row;
}

QWidget* selectorAbovePreview(QWidget* selector, const QString& title, PreviewPanelLook look,
                              const std::function<void(QVBoxLayout&)>& fill)
{
    // Created without a parent, so the caller has to place the returned widget in a layout or
    // under a parent that will own it.
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0}, look.gap);
    column->addWidget(selector);
    auto* panel = new TintedBox([](const ThemeData& th) { return th.colorScheme.surfaceContainerHighest; }, 16);
    auto* inner = columnLayout(panel, {look.padding, look.padding, look.padding, look.padding}, look.spacing.value_or(kStyleSpacing));
    inner->addWidget(themedLabel(title, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    // Runs at once, after the title is added, so what it appends lands below the title. The layout
    // reference is meant for this call; `fill` itself is not kept.
    fill(*inner);
    column->addWidget(panel);
    return box;
}

QVBoxLayout* settingsColumn(QWidget* panel, int spacing)
{
    return columnLayout(panel, {0, 0, 0, 0}, spacing);
}

std::optional<QString> durationRefusal(const VideoMetadata& metadata)
{
    return refusedWithout(metadata, "无法读取视频时长，请确认本地处理服务可用后重试");
}

std::optional<QString> durationRefusalInEnglish(const VideoMetadata& metadata)
{
    return refusedWithout(metadata, "Unable to read video duration. Make sure the local processing service is available, then try again.");
}

OneFileReply videoReplyOf(bool success, const std::string& outputFile, const brivanta::client::common::Error* error)
{
    OneFileReply reply{.success = success, .written = QString::fromStdString(outputFile)};
    // The error is copied whenever one is present, whatever `success` says. Without one the reason
    // stays as the reply's default, and a blank reason is later told as the unknown error.
    if (error) {
        reply.error = safePublicMessage(*error);
    }
    return reply;
}

}  // namespace tolvane
