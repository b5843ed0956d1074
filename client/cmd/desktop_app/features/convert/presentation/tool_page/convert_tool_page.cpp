#include "features/convert/presentation/tool_page/convert_tool_page.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/tool_facades/convert_advanced_grpc_service.h"
#include "features/convert/presentation/components/convert_input_options.h"
#include "features/convert/presentation/components/convert_result.h"
#include "features/convert/presentation/components/output_cards.h"
#include "core/tool_facades/video_grpc_service.h"

#include "core/platform/file_picker/file_picker.h"
#include "core/widgets/gradient_icon_badge.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/file/utils/file_utils_service.h"
#include "core/i18n/tr.h"
#include "core/services/error_record.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/themed_text.h"
#include "core/widgets/tool_page/tool_file_input.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/tool_page/tool_work_column.h"
#include "core/widgets/tool_page/tool_work_scroll.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>

namespace tolvane {

namespace {

constexpr int kMaxContentWidth = 1040;
constexpr int kGap = 16;

const QStringList& documentExtensions()
{
    static const QStringList extensions{"pdf", "doc", "docx", "xls", "xlsx", "ppt", "pptx",
                                        "odt", "ods", "odp", "rtf", "txt", "html", "md"};
    return extensions;
}

// The last extension with its dot, or empty.
QString lastExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.mid(dot) : QString();
}

template <class Reply>
ConvertToolOutcome outcomeOf(const Reply& reply)
{
    if (reply.success()) {
        return {std::nullopt, QString::fromStdString(reply.output_file())};
    }
    return {reply.has_error() ? safePublicMessage(reply.error()) : t("unknown_error", "未知错误"), std::nullopt};
}

}  // namespace

ConvertToolPage::ConvertToolPage(ConvertToolConfig config, AppFeedbackNotifier& feedback,
                                 std::shared_ptr<FilePicker> picker, ConvertToolServices services,
                                 std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), config_(std::move(config)), feedback_(feedback), picker_(std::move(picker)), services_(services)
{
    setObjectName(QStringLiteral("convert_full_tool_page"));
    if (!config_.outputFormats.isEmpty()) {
        outputFormat_ = config_.defaultFormat.isEmpty() ? config_.outputFormats.first() : config_.defaultFormat;
    }
    run_ = new ToolRun<ConvertToolOutcome>(runSpec(), this);
    connect(run_, &NotifierBase::changed, this, [this] {
        // The start button and the name field follow the phase.
        if (run_->status().phase != shownPhase_) {
            rebuild();
        }
    });
    work_ = new ToolWorkScroll;
    auto* layout = new ToolPageFrame({.title = config_.title,
                                      .subtitle = QString(),
                                      .glyph = config_.glyph,
                                      .content = work_,
                                      .settingsPanel = nullptr,
                                      .bottomBar = nullptr,
                                      .onBack = std::move(onBack)});
    auto* column = columnLayout(this, {0, 0, 0, 0});
    column->addWidget(layout);
    rebuild();
}

QString ConvertToolPage::formatText() const
{
    return outputFormat_ ? outputFormat_->toLower() : QStringLiteral("mp4");
}

QString ConvertToolPage::defaultOutputFileName(const QString& path) const
{
    const QString name = QFileInfo(path).fileName();
    const QString extension = lastExtension(name);
    return name.left(name.size() - extension.size()) + QStringLiteral("_converted.") + formatText();
}

QString ConvertToolPage::normalizedOutputFileName() const
{
    const QString ext = QLatin1Char('.') + formatText();
    if (!selectedFilePath_) {
        return QStringLiteral("converted") + ext;
    }
    const QString typed = outputName_.trimmed();
    QString candidate = typed.isEmpty() ? defaultOutputFileName(*selectedFilePath_) : QFileInfo(typed).fileName();
    if (candidate.isEmpty()) {
        candidate = defaultOutputFileName(*selectedFilePath_);
    }
    const QString current = lastExtension(candidate);
    if (current.toLower() == ext.toLower()) {
        return candidate;
    }
    return candidate.left(candidate.size() - current.size()) + ext;
}

void ConvertToolPage::setOutputFileName(const QString& name)
{
    outputName_ = name;
    if (auto* field = findChild<QLineEdit*>(QStringLiteral("convert_full_output_file_name"))) {
        if (field->text() != name) {
            field->setText(name);
        }
    }
}

QCoro::Task<void> ConvertToolPage::pickFile()
{
    return pickFileInto(picker_, this, config_.inputExtensions, [this](const QString& path) {
        selectedFilePath_ = path;
        if (!outputDirectory_) {
            outputDirectory_ = QFileInfo(path).path();
        }
        outputName_ = defaultOutputFileName(path);
        resultMessage_.reset();
        resultSuccess_.reset();
        resultOutputPath_.reset();
        rebuild();
    });
}

QCoro::Task<void> ConvertToolPage::pickOutputDirectory()
{
    return pickFolderInto(picker_, this, [this](const QString& folder) {
        if (folder.isEmpty()) {
            return;
        }
        outputDirectory_ = folder;
        rebuild();
    });
}

void ConvertToolPage::updateOutputFormat(const QString& format)
{
    outputFormat_ = format;
    if (selectedFilePath_) {
        setOutputFileName(normalizedOutputFileName());
    }
}

bool ConvertToolPage::process()
{
    return run_->start();
}

ToolRunSpec<ConvertToolOutcome> ConvertToolPage::runSpec()
{
    return {.texts = {.start = tolvane::tr(QStringLiteral("convert_tools.start_convert"), QStringLiteral("开始转换")),
                      .busy = tolvane::tr(QStringLiteral("convert_tools.converting"), QStringLiteral("转换中...")),
                      .glyph = QStringLiteral("transform"),
                      .busyGlyph = QStringLiteral("hourglass_top"),
                      .noFreeName = t("feedback.output_exists", "输出文件已存在")},
            .prepare = [this] { return prepareRun(); },
            .failureOf = [](const ConvertToolOutcome& outcome) -> std::optional<QString> {
                if (outcome.outputFile) {
                    return std::nullopt;
                }
                return outcome.error.value_or(tolvane::tr(QStringLiteral("convert_fail_generic"), QStringLiteral("转换失败")));
            },
            .onEnd = [this](const ToolRunState<ConvertToolOutcome>& state) { endRun(state); }};
}

std::optional<ToolRunJob<ConvertToolOutcome>> ConvertToolPage::prepareRun()
{
    if (!selectedFilePath_) {
        return std::nullopt;
    }
    resultMessage_.reset();
    resultSuccess_.reset();
    resultOutputPath_.reset();
    const QString input = *selectedFilePath_;
    const QString folder = outputDirectory_.value_or(QFileInfo(input).path());
    const QString outputPath = QDir(folder).filePath(normalizedOutputFileName());
    // The input's extension picks the call.
    const QString inputExtension = lastExtension(QFileInfo(input).fileName()).mid(1).toLower();
    const bool gif = inputExtension == QLatin1String("gif");
    const bool document = !gif && documentExtensions().contains(inputExtension);
    const bool available = document ? services_.advanced.isChannelAvailable() : services_.video.isChannelAvailable();
    if (!available) {
        run_->refuse(gif        ? t("convert.tool.gif_to_video.unavailable", "node_agent 未连接：GIF 转视频需要视频转换服务在线。")
                     : document ? t("convert.tool.document.unavailable", "node_agent 未连接：文档转换需要高级转换服务在线。")
                                : t("convert.tool.video.unavailable", "node_agent 未连接：视频转换需要视频转换服务在线。"));
        return std::nullopt;
    }
    return ToolRunJob<ConvertToolOutcome>{
        .wantedOutput = [outputPath](const QString&) { return outputPath; },
        .inputs = {input},
        .work = [services = services_, input, gif, document, format = formatText()](ToolRunContext run)
            -> QCoro::Task<ConvertToolOutcome> {
            // Copies of its own: the call outlives its first wait, the page may not.
            const ConvertToolServices calls = services;
            const QString output = run.output();
            const QString inputPath = input;
            const QString target = format;
            if (gif) {
                auto call = calls.video.gifToVideo(inputPath, output, target);
                co_return outcomeOf(co_await std::move(call));
            }
            if (document) {
                auto call = calls.advanced.convertDocument(inputPath, output, target);
                co_return outcomeOf(co_await std::move(call));
            }
            auto call = calls.video.convertVideo(inputPath, output, target);
            co_return outcomeOf(co_await std::move(call));
        }};
}

void ConvertToolPage::endRun(const ToolRunState<ConvertToolOutcome>& state)
{
    if (state.status.phase == ToolRunPhase::done) {
        showConversionResult(*state.result);
    } else if (state.status.phase == ToolRunPhase::failed) {
        showConversionFailure(state.status.failure);
    }
    rebuild();
}

void ConvertToolPage::showConversionResult(const ConvertToolOutcome& outcome)
{
    if (!outcome.outputFile) {
        showConversionFailure(
            outcome.error.value_or(tolvane::tr(QStringLiteral("convert_fail_generic"), QStringLiteral("转换失败"))));
        return;
    }
    resultOutputPath_ = *outcome.outputFile;
    resultMessage_ = tolvane::tr(QStringLiteral("convert_success_saved_as"), QStringLiteral("转换成功！已保存为 {filename}"),
                                 {{QStringLiteral("filename"), QFileInfo(*outcome.outputFile).fileName()}});
    resultSuccess_ = true;
    feedback_.success(tolvane::tr(QStringLiteral("feedback.convert_complete"), QStringLiteral("转换完成")));
}

void ConvertToolPage::showConversionFailure(const QString& error)
{
    const QString text = tolvane::tr(QStringLiteral("convert_failed_msg"), QStringLiteral("转换失败: {error}"),
                                     {{QStringLiteral("error"), error}});
    resultMessage_ = text;
    resultSuccess_ = false;
    feedback_.error(text);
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
                                .acceptsDrops = false,
                                .chosenPath = selectedFilePath_,
                                .changeLabel = t("convert_tools.change_file", "更换文件"),
                                .cardStyle = convertPickCardStyle()};
    if (!config_.inputExtensions.isEmpty()) {
        pick.subtitle = tolvane::tr(QStringLiteral("convert_tools.supported_formats"), QStringLiteral("支持: {formats}"),
                                    {{QStringLiteral("formats"), config_.inputExtensions.join(QStringLiteral(", "))}});
    }
    return new ToolFileInput(std::move(pick));
}

void ConvertToolPage::rebuild()
{
    shownPhase_ = run_->status().phase;
    run_->setReady(selectedFilePath_.has_value());
    const bool processing = run_->status().isBusy();
    auto* work = new ToolWorkColumn(false, kGap);
    work->setMaximumWidth(kMaxContentWidth + 2 * ToolWorkColumn::kPadding);
    auto* headerRow = new QWidget;
    auto* header = rowLayout(headerRow, {0, 0, 0, 0}, 12);
    header->addWidget(iconBadge(config_.glyph, 24, 10));
    header->addWidget(themedLabel(config_.description, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600)), 1);
    work->addSection(headerRow);

    work->addSection(buildPickArea());
    work->addSection(outputDirectoryRow(outputDirectory_.value_or(t("convert_tools.default_output_dir", "默认保存到源文件所在目录")),
                                        [this] { launchGuarded(pickOutputDirectory()); }));
    if (selectedFilePath_) {
        auto* name = new OutputFileNameCard(QStringLiteral("convert_full_output_file_name"),
                                            [this](const QString& text) { outputName_ = text; });
        name->field()->setText(outputName_);
        name->setEnabledField(!processing);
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
            options.append({format, format, {}});
        }
        work->addSection(new SelectSettingTile(
            {.label = tolvane::tr(QStringLiteral("convert_tools.target_format"), QStringLiteral("目标格式")),
             .description = {},
             .value = outputFormat_.value_or(QString()),
             .options = options,
             .onChanged = [this](const QVariant& value) { updateOutputFormat(value.toString()); },
             .useDropdown = false,
             .key = QStringLiteral("convert_full_target_format")}));
    }

    work->addSection(new ToolRunBar({.key = QStringLiteral("convert_full_start_convert"), .run = run_, .margins = QMargins{}, .buttonHeight = 0}));

    if (resultMessage_) {
        ToolResultContent shown{.success = resultSuccess_.value_or(false), .message = *resultMessage_};
        if (!shown.success) {
            shown.glyph = QStringLiteral("error_outline");
        }
        if (resultOutputPath_) {
            ToolResultAction view{.text = tolvane::tr(QStringLiteral("convert_tools.view"), QStringLiteral("查看")),
                                  .run = [output = *resultOutputPath_] {
                                      launchGuarded(FileUtilsService::instance().revealInExplorer(output));
                                  }};
            shown.actions.append(std::move(view));
        }
        // Built on the page, so that it keeps the status colours of the page's theme.
        work->addSection(new ToolResultCard(convertPageResultStyle(), std::move(shown), QStringLiteral("convert_full"), this));
    }
    // A wide page keeps the column at its width, centred.
    auto* centre = new QWidget;
    auto* centring = rowLayout(centre, {0, 0, 0, 0});
    centring->addWidget(work);
    work_->setColumn(centre);
}

}  // namespace tolvane
