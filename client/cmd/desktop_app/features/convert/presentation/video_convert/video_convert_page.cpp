/*
 * Moves one video into another container with its streams copied, using the shared layout of the
 * node agent tools. The constructor assembles the tool description and declares it; the target
 * format is the one setting, read by the output path, the service call and the settings panel.
 * Choosing a format stores it and refreshes the page, which updates the selector and the preview
 * together.
 */
#include "features/convert/presentation/video_convert/video_convert_page.h"

#include "features/convert/presentation/components/convert_card_frame.h"
#include "features/convert/presentation/components/format_selector.h"
#include "features/convert/presentation/components/output_preview_box.h"
#include "core/file/output/output_name.h"
#include "core/tool_facades/video_grpc_service.h"

#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QFileInfo>

namespace tolvane {

namespace {

// Purely a notice: the lock glyph marks a mode the user cannot change. It describes the flags
// fixed in `call`, so the text and those flags have to change together.
QWidget* directCopyNotice()
{
    auto* card = new ConvertCardFrame;
    card->setObjectName(QStringLiteral("convert_video_direct_copy"));
    auto* row = rowLayout(card, {14, 12, 14, 12}, 10);
    row->addWidget(glyphLabel(QStringLiteral("speed"), 20, onSurfaceVariant()));
    auto* texts = columnLayout(2);
    texts->addWidget(themedLabel(tolvane::tr(QStringLiteral("direct_copy"), QStringLiteral("直接复制流")),
                                 styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    texts->addWidget(themedLabel(tolvane::tr(QStringLiteral("direct_copy_only_subtitle"),
                                             QStringLiteral("仅更换封装格式，不重新编码音视频内容")),
                                 styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    row->addLayout(texts, 1);
    row->addWidget(glyphLabel(QStringLiteral("lock"), 18, onSurfaceVariant()));
    return card;
}

}  // namespace

const QStringList& VideoConvertPage::acceptedExtensions()
{
    // Lower case and without dots. The list is wider than the target formats: wmv or flv can be
    // taken as input but not chosen as output.
    static const QStringList extensions{"mp4", "avi", "mkv", "mov", "wmv", "flv", "webm", "m4v", "ts", "3gp", "mpeg", "vob"};
    return extensions;
}

const QStringList& VideoConvertPage::targetFormats()
{
    // Upper case for display; the output path and the service call lower it, so "MKV" is sent as
    // "mkv".
    static const QStringList formats{"MP4", "MKV", "AVI", "MOV", "WEBM", "TS"};
    return formats;
}

// The service is kept by reference, here and in the lambdas below, so it must outlive the page.
VideoConvertPage::VideoConvertPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                   VideoGrpcService& service, std::function<void()> onBack, QWidget* parent)
    : OneFileToolPage(feedback, std::move(picker), parent), service_(service)
{
    OneFileTool tool = openNodeAgentTool(
        {"convert_video", {"video_format_conversion", "视频格式转换"},
         {"video_header_desc", "支持 MP4、MKV、AVI、MOV、WebM 等封装格式转换，不重新编码音视频内容"}, "movie",
         {"video_unavailable", "node_agent 未连接：Full 版视频转换需要 gRPC 服务在线。"}, "movie",
         {"select_video_to_convert", "选择要转换的视频"}, {"drop_or_click_image", "支持拖放或点击选择"}},
        acceptedExtensions(), service.isChannelAvailable(),
        {.settingsTitle = conversionSettingsTitle(),
         .settings = [this] { return settingsSections(); },
         .onBack = std::move(onBack)});
    // Sets the run texts shared by the convert pages; the progress text is assigned after it so
    // that this page's own wording stays.
    useConvertRunTexts(tool);
    tool.runTexts.progress = tolvane::tr(QStringLiteral("converting_video"), QStringLiteral("正在转换视频，请稍候..."));
    tool.unknownError = tolvane::tr(QStringLiteral("unknown_error"), QStringLiteral("未知错误"));
    // The format is read when the path is asked for, so the extension follows the latest choice.
    // It is lowered in the same way as in `call`, which keeps the file's extension and the format
    // sent in agreement.
    tool.wantedOutput = [this](const QString& input, const QString& folder) {
        return suffixedOutputPath(input, QStringLiteral("_converted"), folder, targetFormat_.toLower());
    };
    // The availability passed to the layout above is a single reading from when the page is made.
    // Here it is a function, so the channel can be asked again later, and `call` is likewise
    // wrapped so that it picks up the format chosen by then.
    tool.call = nodeAgentCalls(*this,
                               {.connected = [&service] { return service.isChannelAvailable(); },
                                .offlineText = tolvane::tr(QStringLiteral("video_no_grpc"),
                                                           QStringLiteral("node_agent 未连接，无法执行 Full 版视频转换（需要 gRPC）")),
                                .thrown = {"video_convert_failed", "转换失败: {error}"}},
                               [this] { return call(); });
    // The name comes from the path in the reply, so the card shows the file really written, not
    // the one wished for.
    tool.end.card = convertEndCard([](const OneFileReply& reply) {
        return tolvane::tr(QStringLiteral("video_convert_success"), QStringLiteral("视频转换成功！已保存为 {filename}"),
                           {{QStringLiteral("filename"), QFileInfo(reply.written).fileName()}});
    });
    // Last, because the finished description is moved away here.
    declare(std::move(tool));
}

void VideoConvertPage::setTargetFormat(const QString& format)
{
    // Stored before the refresh, since the bound selector and preview read the member again.
    targetFormat_ = format;
    refresh();
}

NodeAgentCall VideoConvertPage::call() const
{
    // The format is copied into the call, so a choice made during a run counts only for the next
    // one. Both flags are fixed: streams are copied without encoding, and metadata is dropped from
    // the output.
    return nodeAgentCall([&service = service_, format = targetFormat_.toLower()](const QString& input, const QString& output) {
        return service.convertVideo(input, output, format, {.copyStreams = true, .stripMetadata = true});
    });
}

// Makes new widgets at each call and keeps no pointer to them; the bindings alone keep them up to
// date.
QList<QWidget*> VideoConvertPage::settingsSections()
{
    auto* format = new FormatSelector(tolvane::tr(QStringLiteral("target_format"), QStringLiteral("目标格式")), targetFormats(),
                                      targetFormat_, [this](const QString& chosen) { setTargetFormat(chosen); });
    // Covers a format set through `setTargetFormat` from elsewhere, which the selector would not
    // notice by itself.
    bindValue(format, updates(), [this] { return targetFormat_; }, &FormatSelector::setSelectedFormat);
    auto* preview = new OutputPreviewBox({}, tolvane::tr(QStringLiteral("output_preview"), QStringLiteral("输出预览")));
    // Only the format row can change; the mode row repeats the fixed stream copy.
    bindValue(preview, updates(), [this] {
        return PreviewRows{{tolvane::tr(QStringLiteral("format_label"), QStringLiteral("格式")), targetFormat_},
                           {tolvane::tr(QStringLiteral("mode_label"), QStringLiteral("模式")),
                            tolvane::tr(QStringLiteral("direct_copy_mode"), QStringLiteral("直接复制"))}};
    }, &OutputPreviewBox::setRows);
    return {format, directCopyNotice(), preview};
}

}  // namespace tolvane
