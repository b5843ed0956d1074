/*
 * Builds a page that sends a video and one attachment through a single transcode call, and
 * supplies the tools that page can stand for. The constructor turns a VideoAttachmentTool into a
 * OneFileTool whose lambdas reach back into the page. The state they share is attachment_:
 * setAttachment writes it, the ready test and the settings bindings read it, and attachmentCall
 * copies it into the run. videoAttachmentTool picks the labels, file types and service call by id,
 * so the page itself holds no branch on which tool it shows.
 */
#include "features/video/presentation/pages/video_attachment/video_with_attachment_page.h"

#include "features/video/presentation/pages/common/video_texts.h"
#include "features/video/presentation/widgets/processing_widgets.h"

#include "core/platform/file_picker/file_picker.h"
#include "features/video/data/video_grpc_service_ops.h"
#include "features/video/domain/video_output_names.h"

#include "core/async/guarded_launch.h"
#include "core/services/error_record.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/theme/scheme_color_of.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

using namespace video_text;

// The body reads tool_ throughout, because the parameter has already been moved from when it
// starts. The lambdas declared here capture this and read attachment_ when they are called, so the
// page can be declared before an attachment is chosen.
VideoWithAttachmentPage::VideoWithAttachmentPage(VideoToolContext context, VideoAttachmentTool tool, QWidget* parent)
    : OneFileToolPage(context.feedback, context.picker, parent), tool_(std::move(tool))
{
    const VideoToolTexts texts{tool_.title, tool_.description, tool_.glyph, tool_.actionLabel, tool_.glyph,
                               t("video_tools.common.select_video_file", "Select video file")};
    VideoRunWords words;
    // Comes before the wording below, so that the fallback and the failure text assigned
    // afterwards are the ones that stand.
    words.inEnglish();
    words.cancelWaiting.fallback = "Waiting canceled. Background processing may still continue.";
    // Holds its own copy of the label rather than the page. With the label "替换" and the error
    // "timeout", the fallback pattern gives "替换 failed: timeout".
    words.failure = [action = tool_.actionLabel](const QString& error) {
        // Qualified because a plain tr inside a QObject class finds QObject::tr first, which does
        // not take this list of named arguments.
        return tolvane::tr(QStringLiteral("video_tools.feedback.generic_failed"), QStringLiteral("{action} failed: {error}"),
                           {{QStringLiteral("action"), action}, {QStringLiteral("error"), error}});
    };
    OneFileTool declared = videoOneFileTool(QStringLiteral("video_with_attachment"), texts,
                                            schemeColorOf(&ColorScheme::primary), words, context.onBack);
    declared.extensions = tool_.videoExtensions;
    declared.check = facts_.check(context.service);
    declared.taken = [this](const QString& path) { facts_.take(path); };
    // Asks only about the attachment; the video is the base page's chosen file and is not tested
    // here.
    declared.ready = [this] { return attachment_.has_value(); };
    declared.body = videoBlocks({.facts = &facts_, .texts = texts, .settings = [this] { return buildSettings(); }});
    // The second argument is left unnamed because no folder is used: "clip.mp4" becomes
    // "clip_processed.mp4" by its input path alone.
    declared.wantedOutput = [](const QString& input, const QString&) { return suffixedOutputPath(input, QStringLiteral("_processed")); };
    declared.call = [this](const QString&) { return attachmentCall(); };
    declared.end.successTitle = [action = tool_.actionLabel](const OneFileReply&) {
        return withArg("video_tools.feedback.generic_complete_title", "{action} complete", "action", action);
    };
    declare(std::move(declared));
}

// Not a coroutine itself: it returns the task of pickFileInto, so the caller has to await or
// launch it. A picked path goes through setAttachment, the same way in as for a path set from
// code.
QCoro::Task<void> VideoWithAttachmentPage::pickAttachment()
{
    return pickFileInto(picker(), this, tool_.attachmentExtensions,
                        [this](const QString& path) { setAttachment(path); });
}

// A second choice replaces the first, and nothing in this class sets attachment_ back to none. The
// write comes before refresh(), so whatever refresh() brings up to date reads the new path.
void VideoWithAttachmentPage::setAttachment(const QString& path)
{
    attachment_ = path;
    refresh();
}

// Gives no call while the attachment is missing, which also guards the dereference below should it
// be asked before the ready test holds.
std::optional<OneFileCall> VideoWithAttachmentPage::attachmentCall() const
{
    if (!attachment_) {
        return std::nullopt;
    }
    // The process and the attachment path are copied, so choosing another attachment during a run
    // does not alter that run, and the page is not touched from inside it. Captures live in the
    // closure and not in the coroutine's frame, so the closure has to be kept until the task ends.
    return [process = tool_.onProcess, attachment = *attachment_](QString input, ToolRunContext run) -> QCoro::Task<OneFileReply> {
        // The order is video, attachment, output, as onProcess declares it. All three are QString,
        // so the compiler would not notice a swap.
        auto call = process(input, attachment, run.output());
        const VideoAttachmentResult result = co_await std::move(call);
        co_return OneFileReply{.success = result.success, .written = result.outputPath, .error = result.error};
    };
}

// The panel is made without a parent, so the caller takes it over. Its labels are made once and
// then follow the page through bindings on updates(), instead of being rebuilt when an attachment
// is chosen.
QWidget* VideoWithAttachmentPage::buildSettings()
{
    auto* panel = new QWidget;
    auto* column = settingsColumn(panel);
    // One colour function serves the whole card: at 5% for the fill, at 30% for the border and
    // unscaled for the glyph, so the three stay matched when the theme changes.
    const ColorFn step = tertiaryOrSecondary;
    auto* section = new VideoSettingsSection(tool_.attachmentLabel, QStringLiteral("attach_file"));
    auto* card = new TintedBox(
        [step](const ThemeData& theme) {
            TintedBox::Look look;
            look.fill = scaledAlpha(step(theme), 0.05);
            look.border = BorderSide{scaledAlpha(step(theme), 0.3), 1};
            look.radius = 12;
            return look;
        });
    card->setObjectName(QStringLiteral("video_full_pick_attachment"));
    auto* row = rowLayout(card, {12, 12, 12, 12}, 12);
    row->addWidget(glyphLabel(QStringLiteral("attach_file"), 28, step));
    // The attachment's name and format once one is chosen, else what to choose.
    auto* texts = new QVBoxLayout;
    // This and the next test are exact opposites, so of the two pairs of labels below one is shown
    // and the other hidden at any moment.
    const auto chosen = [this] { return attachment_.has_value(); };
    const auto waiting = [this] { return !attachment_; };
    // Made empty and filled by the binding below. It shows the stored path as it is, cut to one
    // line when it does not fit.
    ElidedLabel* name = themedElidedLabel(QString(), 1, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600));
    bindText(name, updates(), [this] { return attachment_.value_or(QString()); });
    bindShown(name, updates(), chosen);
    texts->addWidget(name);
    QLabel* format = themedLabel(withArg("video_tools.full.file_format_label", "{format} format", "format",
                                         tool_.attachmentExtensions.value(0).toUpper()),
                                 styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindShown(format, updates(), chosen);
    texts->addWidget(format);
    QLabel* prompt = themedLabel(tool_.attachmentLabel, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600));
    bindShown(prompt, updates(), waiting);
    texts->addWidget(prompt);
    // Joins the whole list, so a subtitle tool reads "Supports srt, ass, vtt formats" in the
    // fallback wording.
    QLabel* formats = themedLabel(withArg("video_tools.full.supported_formats", "Supports {formats} formats", "formats",
                                          tool_.attachmentExtensions.join(QStringLiteral(", "))),
                                  styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindShown(formats, updates(), waiting);
    texts->addWidget(formats);
    row->addLayout(texts, 1);
    QPushButton* pick = appButton(ButtonVariant::tonal, t("video_tools.file_selector.browse", "Browse files"), QStringLiteral("video_attachment_browse"));
    bindText(pick, updates(), [this] {
        return attachment_ ? t("video_tools.info.reselect", "Reselect") : t("video_tools.file_selector.browse", "Browse files");
    });
    // Variant and glyph change together on the same test: a tonal button with a folder while
    // nothing is chosen, a text button with a refresh sign afterwards.
    bindValue(pick, updates(), chosen, [](QPushButton* button, bool has) {
        setButtonVariant(button, has ? ButtonVariant::text : ButtonVariant::tonal);
        setButtonGlyph(button, has ? QStringLiteral("refresh") : QStringLiteral("folder_open"));
    });
    // A click handler cannot await, so the picker's task is handed to launchGuarded here.
    connect(pick, &QPushButton::clicked, this, [this] { launchGuarded(pickAttachment()); });
    row->addWidget(pick);
    section->add(card);
    column->addWidget(section);
    auto* marks = new QWidget;
    auto* flow = new FlowLayout(16, 8, marks);
    // Both marks are built with the state of the moment and then bound, so they start out right if
    // a file was chosen before the panel was made.
    auto* video = new StatusIndicator(t("video_tools.video", "Video"), chosenFile().has_value());
    bindValue(video, updates(), [this] { return chosenFile().has_value(); }, &StatusIndicator::setActive);
    flow->addWidget(video);
    auto* attachment = new StatusIndicator(t("video_tools.attachment", "Attachment"), attachment_.has_value());
    bindValue(attachment, updates(), chosen, &StatusIndicator::setActive);
    flow->addWidget(attachment);
    column->addWidget(marks);
    return panel;
}

namespace {

// Adapts one service call to the onProcess signature. It is a template so that replies of
// differing types can pass, as long as each has success(), output_file(), has_error() and error().
template <class Call>
std::function<QCoro::Task<VideoAttachmentResult>(QString, QString, QString)> attachmentStep(Call call)
{
    return [call](QString video, QString attachment, QString output) -> QCoro::Task<VideoAttachmentResult> {
        auto running = call(video, attachment, output);
        const auto reply = co_await std::move(running);
        // The error starts as none and is filled only when the reply carries one, so an
        // unsuccessful reply without an error leaves it empty.
        VideoAttachmentResult result{reply.success(), QString::fromStdString(reply.output_file()), std::nullopt};
        if (reply.has_error()) {
            result.error = safePublicMessage(reply.error());
        }
        co_return result;
    };
}

}  // namespace

// The labels are looked up during this call and stored as plain strings, so a tool keeps the
// language it was made in. The returned tool holds a pointer to the service, which must outlive
// the tool and its runs.
std::optional<VideoAttachmentTool> videoAttachmentTool(const QString& id, VideoGrpcService& service)
{
    VideoGrpcService* svc = &service;
    const QStringList audio{"mp3", "aac", "wav", "m4a"};
    const QStringList subtitles{"srt", "ass", "vtt"};
    if (id == u"bgm") {
        return VideoAttachmentTool{t("video_tools.full.add_bgm", "添加背景音乐"), t("video_tools.full.add_bgm_desc", "为视频添加背景音乐"),
                                   QStringLiteral("music_note"), QStringList{"mp4", "avi", "mkv"}, audio,
                                   t("video_tools.full.select_music_file", "选择音乐文件"), t("video_tools.full.add", "添加"),
                                   attachmentStep([svc](QString v, QString a, QString o) {
                                       // The step hands over video, attachment, output, while the
                                       // service takes the output before the attachment. The names
                                       // v, o, a keep the two orders apart; the other three tools
                                       // reorder in the same way.
                                       return VideoGrpcServiceOps(*svc).transcodeAddBGM(v, o, a);
                                   })};
    }
    if (id == u"replace_audio") {
        return VideoAttachmentTool{t("video_tools.full.replace_audio", "替换音频"),
                                   t("video_tools.full.replace_audio_page_desc", "将视频的音轨替换为新的音频"),
                                   QStringLiteral("swap_horiz"), QStringList{"mp4", "avi", "mkv"}, audio,
                                   t("video_tools.full.select_new_audio", "选择新音频"), t("video_tools.full.replace", "替换"),
                                   attachmentStep([svc](QString v, QString a, QString o) {
                                       return VideoGrpcServiceOps(*svc).transcodeReplaceAudio(v, o, a);
                                   })};
    }
    if (id == u"burn_subtitle") {
        return VideoAttachmentTool{t("video_tools.full.burn_subtitle", "烧录字幕"),
                                   t("video_tools.full.burn_subtitle_page_desc", "将字幕作为硬字幕烧录到画面中 (Hard Subtitles)"),
                                   QStringLiteral("local_fire_department"), QStringList{"mp4", "mkv", "avi"}, subtitles,
                                   t("video_tools.subtitle_translate.select_subtitle_file", "选择字幕文件"),
                                   t("video_tools.full.burn", "烧录"), attachmentStep([svc](QString v, QString a, QString o) {
                                       // The flag is what separates the two subtitle tools: true
                                       // burns the text into the picture, false in add_subtitle
                                       // keeps it as a stream of its own. For "clip.mp4" and
                                       // "a.srt" the arguments are "clip.mp4",
                                       // "clip_processed.mp4", true, "a.srt".
                                       return VideoGrpcServiceOps(*svc).transcodeAddSubtitle(v, o, true, a);
                                   })};
    }
    // Takes mp4 and mkv only; avi, which burn_subtitle accepts, is left out of this list.
    if (id == u"add_subtitle") {
        return VideoAttachmentTool{t("video_tools.full.add_subtitle", "添加字幕"),
                                   t("video_tools.full.add_subtitle_page_desc", "为视频添加外挂字幕流 (Soft Subtitles)"),
                                   QStringLiteral("add"), QStringList{"mp4", "mkv"}, subtitles,
                                   t("video_tools.subtitle_translate.select_subtitle_file", "选择字幕文件"),
                                   t("video_tools.full.add", "添加"), attachmentStep([svc](QString v, QString a, QString o) {
                                       return VideoGrpcServiceOps(*svc).transcodeAddSubtitle(v, o, false, a);
                                   })};
    }
    return std::nullopt;
}

}  // namespace tolvane
