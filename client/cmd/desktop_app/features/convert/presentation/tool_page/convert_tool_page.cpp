/*
 * Converts one picked file through the video or the document service and builds the single column
 * that holds all its controls. The constructor settles the output format and then declares a tool
 * whose callbacks carry the run: a taken file proposes a name, the wanted path is joined from
 * folder and normalised name, `call` picks the service, and `shownEnd` turns the final state into
 * a card. The chosen format and the output name are the state these steps share. After a change to
 * either, `refresh` makes the bound widgets read them again.
 */
#include "features/convert/presentation/tool_page/convert_tool_page.h"

#include "core/i18n/tr_literal.h"
#include "core/tool_facades/convert_advanced_grpc_service.h"
#include "features/convert/presentation/components/convert_input_options.h"
#include "features/convert/presentation/components/convert_one_file_page.h"
#include "features/convert/presentation/components/convert_result.h"
#include "features/convert/presentation/components/node_agent_tool.h"
#include "features/convert/presentation/components/output_cards.h"
#include "core/tool_facades/video_grpc_service.h"

#include "core/platform/file_picker/file_picker.h"
#include "core/widgets/cards/gradient_icon_badge.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/file/output/output_name.h"
#include "core/file/utils/file_utils_service.h"
#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/tool_file_input.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/tool_page/tool_work_column.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace tolvane {

namespace {

// Width of the content alone; the column adds its own padding on both sides to this when it sets
// its maximum.
constexpr int kMaxContentWidth = 1040;
constexpr int kConvertToolGap = 16;

const QStringList& documentExtensions()
{
    // Lower case and without a dot, as `call` compares them. The list only routes a file to the
    // document service; what may be picked comes from the config.
    static const QStringList extensions{"pdf", "doc", "docx", "xls", "xlsx", "ppt", "pptx",
                                        "odt", "ods", "odp", "rtf", "txt", "html", "md"};
    return extensions;
}

// "转换失败: {error}".
QString failedText(const QString& reason)
{
    // Used both for a run that fails and for a start refused in `call`, so the two read alike.
    return tolvane::tr(QStringLiteral("convert_failed_msg"), QStringLiteral("转换失败: {error}"), {{QStringLiteral("error"), reason}});
}

}  // namespace

// The services are held by reference and must outlive the page.
ConvertToolPage::ConvertToolPage(ConvertToolConfig config, AppFeedbackNotifier& feedback,
                                 std::shared_ptr<FilePicker> picker, ConvertToolServices services,
                                 std::function<void()> onBack, QWidget* parent)
    : OneFileToolPage(feedback, std::move(picker), parent), config_(std::move(config)), services_(services)
{
    // With formats MP4 and MOV, an empty default gives MP4 and a default of MOV gives MOV. The
    // default is not looked up in the list, so the config has to name one that is there. Without
    // formats the choice stays unset, even if a default is given.
    if (!config_.outputFormats.isEmpty()) {
        outputFormat_ = config_.defaultFormat.isEmpty() ? config_.outputFormats.first() : config_.defaultFormat;
    }
    // Comes last because the tool's callbacks read the format and the config set above.
    declare(convertTool(std::move(onBack)));
}

// The callbacks capture `this`, so the tool belongs to this page and must not be used after it.
OneFileTool ConvertToolPage::convertTool(std::function<void()> onBack)
{
    OneFileTool tool{.key = QStringLiteral("convert_full_tool"),
                     .extensions = config_.inputExtensions,
                     .runTexts = {.start = tolvane::tr(QStringLiteral("convert_tools.start_convert"), QStringLiteral("开始转换")),
                                  .busy = tolvane::tr(QStringLiteral("convert_tools.converting"), QStringLiteral("转换中...")),
                                  .glyph = QStringLiteral("transform"),
                                  .busyGlyph = QStringLiteral("hourglass_top"),
                                  .noFreeName = t("feedback.output_exists", "输出文件已存在")},
                     .cancel = ToolRunCancel::none};
    // One column with everything in it, its start among the options: the page has no settings panel.
    layOutConvertPage(tool, {.title = config_.title,
                             .glyph = config_.glyph,
                             .column = [this](OneFileToolPage&) { return ConvertColumn{.column = column()}; },
                             .onBack = std::move(onBack)});
    // Each file taken replaces the name, including one the user typed for the file before.
    tool.taken = [this](const QString& path) { outputName_ = defaultOutputFileName(path); };
    // A second file from another folder still writes where the first went, until the file is cleared.
    tool.keepsFirstFolder = true;
    // The name is normalised here, when the path is asked for, so the field may hold unfinished
    // text while the user types.
    tool.wantedOutput = [this](const QString&, const QString& folder) { return QDir(folder).filePath(normalizedOutputFileName()); };
    tool.call = [this](const QString& input) { return call(input); };
    tool.failureText = failedText;
    tool.unknownError = t("unknown_error", "未知错误");
    tool.end.card = [this](const ToolRunState<OneFileReply>& state) { return shownEnd(state); };
    tool.end.successFeedback = fixedText({"feedback.convert_complete", "转换完成"});
    tool.end.failureAsFeedback = true;
    return tool;
}

QString ConvertToolPage::formatText() const
{
    // The choice keeps the config's spelling, such as "MP4"; names and service calls get "mp4". A
    // page that offers no formats also gets "mp4".
    return outputFormat_ ? outputFormat_->toLower() : QStringLiteral("mp4");
}

QString ConvertToolPage::defaultOutputFileName(const QString& path) const
{
    return LiteOutputFileTarget::fileNameFromInput(formatText(), path, QStringLiteral("_converted"));
}

QString ConvertToolPage::normalizedOutputFileName() const
{
    // Without a chosen file an empty name is passed on, so text left from an earlier file is not
    // used and the fallback "converted" applies.
    const QString fallback = chosenFile() ? defaultOutputFileName(*chosenFile()) : QStringLiteral("converted");
    return LiteOutputFileTarget::normalizeFileName(formatText(), fallback, chosenFile() ? outputName_ : QString());
}

void ConvertToolPage::setOutputFileName(const QString& name)
{
    outputName_ = name;
    refresh();
}

void ConvertToolPage::updateOutputFormat(const QString& format)
{
    // The format has to be stored first, since the normalised name is worked out from it. A name
    // the user typed is carried over and fitted to the new format instead of being reset to the
    // default. With no file the name is left alone, as taking one sets it.
    outputFormat_ = format;
    if (chosenFile()) {
        outputName_ = normalizedOutputFileName();
    }
    refresh();
}

// Runs at a start and returns nothing when the service needed is offline, after telling the run
// why. Otherwise it returns the call to be made.
std::optional<OneFileCall> ConvertToolPage::call(const QString& input)
{
    // The input's extension picks the call.
    const QString inputExtension = OutputName::of(input).extension.mid(1).toLower();
    // The extension is held without its dot and in lower case, so ".GIF" becomes "gif". What is
    // neither a GIF nor in the document list goes to plain video conversion, a file without an
    // extension included.
    const bool gif = inputExtension == QLatin1String("gif");
    const bool document = !gif && documentExtensions().contains(inputExtension);
    // Only the service this file needs is asked, and at each start, so one that came online after
    // the page opened is used. A GIF falls under the video service.
    const bool available = document ? services_.advanced.isChannelAvailable() : services_.video.isChannelAvailable();
    if (!available) {
        run().refuse(failedText(gif        ? t("convert.tool.gif_to_video.unavailable", "node_agent 未连接：GIF 转视频需要视频转换服务在线。")
                                : document ? t("convert.tool.document.unavailable", "node_agent 未连接：文档转换需要高级转换服务在线。")
                                           : t("convert.tool.video.unavailable", "node_agent 未连接：视频转换需要视频转换服务在线。")));
        return std::nullopt;
    }
    // Copied into the call below, so choosing another format during a run does not touch the one
    // under way.
    const QString format = formatText();
    NodeAgentCall sending = gif        ? nodeAgentCall([&video = services_.video, format](const QString& in, const QString& out) {
                                      return video.gifToVideo(in, out, format);
                                  })
                            : document ? nodeAgentCall([&advanced = services_.advanced, format](const QString& in, const QString& out) {
                                             return advanced.convertDocument(in, out, format);
                                         })
                                       : nodeAgentCall([&video = services_.video, format](const QString& in, const QString& out) {
                                             return video.convertVideo(in, out, format);
                                         });
    // Writes to the path the run hands over, not to the one from `wantedOutput`: the run may have
    // had to choose another name because the wanted one was taken.
    return [sending = std::move(sending)](QString in, ToolRunContext run) { return sending(in, run.output()); };
}

// Gives a card only for a failed or finished run; in other phases it returns nothing.
std::optional<ToolResultContent> ConvertToolPage::shownEnd(const ToolRunState<OneFileReply>& state) const
{
    if (state.status.phase == ToolRunPhase::failed) {
        return ToolResultContent{.success = false, .message = state.status.failure, .glyph = QStringLiteral("error_outline")};
    }
    if (state.status.phase != ToolRunPhase::done) {
        return std::nullopt;
    }
    // The result is read only after the phase is known to be done. The path is the one really
    // written, so the message shows the right name even where it differs from the name typed.
    const QString output = state.result->written;
    ToolResultContent shown{.success = true,
                            .message = tolvane::tr(QStringLiteral("convert_success_saved_as"), QStringLiteral("转换成功！已保存为 {filename}"),
                                                   {{QStringLiteral("filename"), QFileInfo(output).fileName()}})};
    // The path is copied into the action, so the button still reveals this run's file after the
    // name or format has changed.
    shown.actions.append({.text = tolvane::tr(QStringLiteral("convert_tools.view"), QStringLiteral("查看")),
                          .run = [output] { launchGuarded(FileUtilsService::instance().revealInExplorer(output)); }});
    return shown;
}

QWidget* ConvertToolPage::buildPickArea()
{
    // The area only picks: this page takes no dropped files.
    ToolFileInput::Options pick{.look = ToolFileInput::Look::card,
                                .title = tolvane::tr(QStringLiteral("convert_tools.select_file"), QStringLiteral("点击选择文件")),
                                .glyph = QStringLiteral("add_photo_alternate"),
                                .key = QStringLiteral("convert_full_pick_file"),
                                .onPickFiles = [this] { launchGuarded(pickFile()); },
                                .allowMultiple = false,
                                .acceptsDrops = false};
    if (!config_.inputExtensions.isEmpty()) {
        pick.subtitle = tolvane::tr(QStringLiteral("convert_tools.supported_formats"), QStringLiteral("支持: {formats}"),
                                    {{QStringLiteral("formats"), config_.inputExtensions.join(QStringLiteral(", "))}});
    }
    // The body is built from `pick` itself, so title, glyph and subtitle must be set before this,
    // and the move into the widget comes after. `path` is the file at this moment, while `shown`
    // is asked again on updates and gives an empty text when no file is chosen.
    pick.content = convertPickBody(pick, {.path = chosenFile(),
                                          .shown = [this] { return chosenFile().value_or(QString()); },
                                          .follow = updates()});
    return new ToolFileInput(std::move(pick));
}

QWidget* ConvertToolPage::column()
{
    auto* work = new ToolWorkColumn(false, kConvertToolGap);
    // Padding is added for both sides, so the content itself can reach the full 1040.
    work->setMaximumWidth(kMaxContentWidth + 2 * ToolWorkColumn::kPadding);
    auto* headerRow = new QWidget;
    auto* header = rowLayout(headerRow, {0, 0, 0, 0}, 12);
    header->addWidget(iconBadge(config_.glyph, 24, 10));
    header->addWidget(themedLabel(config_.description, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600)), 1);
    work->addSection(headerRow);

    work->addSection(buildPickArea());
    OutputLocationRow* folder = outputRow(outputDirectoryParams(t("convert_tools.default_output_dir", "默认保存到源文件所在目录"), {},
                                                                t("convert_tools.change", "更改"), {}));
    // Without a file or a chosen folder there is no place to name yet, so the row says the output
    // goes beside the source.
    bindValue(folder, updates(), [this] {
        return chosenFile() || outputDir() ? outputFolder() : t("convert_tools.default_output_dir", "默认保存到源文件所在目录");
    }, &OutputLocationRow::setPlace);
    work->addSection(folder);
    // Decided when the column is built, not by a binding: a column made without a file has no name
    // field.
    if (chosenFile()) {
        // Stores the text without `refresh`, unlike `setOutputFileName`, so a keystroke does not
        // make the whole page read its values again.
        auto* name = new OutputFileNameCard(QStringLiteral("convert_full_output_file_name"), [this](const QString& text) { outputName_ = text; });
        bindText(name->field(), updates(), [this] { return outputName_; });
        // The name cannot be edited while a run is busy.
        bindValue(name, updates(), [this] { return !isBusy(); }, &OutputFileNameCard::setEnabledField);
        work->addSection(name);
    }
    auto* noticeRow = new QWidget;
    auto* notice = rowLayout(noticeRow, {0, 0, 0, 0}, 8);
    notice->addWidget(glyphLabel(QStringLiteral("drive_file_rename_outline"), 18, onSurfaceVariant()));
    notice->addWidget(themedLabel(t("convert_tools.no_overwrite_notice", "如果输出文件已存在，将自动生成新文件名，不会覆盖原文件。"),
                                  styleLook(&TextTheme::bodySmall, onSurfaceVariant())),
                      1);
    work->addSection(noticeRow);

    if (!config_.outputFormats.isEmpty()) {
        QList<SelectOption> options;
        for (const QString& format : config_.outputFormats) {
            // Value and label are the same text, in the config's spelling. `outputFormat_` must
            // match it exactly for the tile to find its option.
            options.append({format, format, {}});
        }
        auto* format = new SelectSettingTile({.label = tolvane::tr(QStringLiteral("convert_tools.target_format"), QStringLiteral("目标格式")),
                                         .description = {},
                                         .value = outputFormat_.value_or(QString()),
                                         .options = options,
                                         .onChanged = [this](const QVariant& value) { updateOutputFormat(value.toString()); },
                                         .useDropdown = false,
                                         .key = QStringLiteral("convert_full_target_format")});
        bindValue(format, updates(), [this] { return outputFormat_.value_or(QString()); }, &SelectSettingTile::setValue);
        work->addSection(format);
    }

    work->addSection(new ToolRunBar({.key = QStringLiteral("convert_full_start_convert"), .run = &run(), .margins = QMargins{}, .buttonHeight = 0}));
    // Shown by the run at its end.
    work->addSection(resultCard(convertPageResultStyle(), QStringLiteral("convert_full")));
    // A wide page keeps the column at its width, centred.
    auto* centre = new QWidget;
    auto* centring = rowLayout(centre, {0, 0, 0, 0});
    centring->addWidget(work);
    return centre;
}

}  // namespace tolvane
