#include "core/tool_pages/single_file_tool_page.h"

#include "core/platform/file_picker/file_picker.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/file/output/free_output_name.h"
#include "core/file/utils/file_utils_service.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/scrolling_column.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"
#include "core/widgets/tool_page/file_result_card.h"
#include "core/widgets/tool_page/process_progress_indicator.h"
#include "core/widgets/tool_page/tool_file_input.h"
#include "core/widgets/tool_page/tool_page_app_bar_action.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("SingleFileTool"));
    return log;
}

QString completeMessage(const QString& path)
{
    return tr(QStringLiteral("tool_page.single_file.processing_complete"), QStringLiteral("处理完成！已保存到 {path}"),
              {{QStringLiteral("path"), QFileInfo(path).fileName()}});
}

QString failedMessage(const std::optional<QString>& message)
{
    const QString reason = message && !message->trimmed().isEmpty()
                               ? *message
                               : t("tool_page.single_file.unknown_error", "未知错误");
    return tr(QStringLiteral("tool_page.single_file.processing_failed"), QStringLiteral("处理失败: {error}"), {{QStringLiteral("error"), reason}});
}

QString tint(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return cssColor(color);
}

ColorFn fixed(const QColor& color)
{
    return [color](const ThemeData&) { return color; };
}

QWidget* infoChip(const QString& glyph, const QString& label)
{
    auto* holder = new QWidget;
    auto* line = rowLayout(holder, {0, 0, 0, 0}, 4);
    line->addWidget(glyphLabel(glyph, 14, onSurfaceVariant()));
    line->addWidget(themedLabel(label, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    return holder;
}

}  // namespace

SingleFileToolPage::SingleFileToolPage(SingleFileToolConfig config, AppFeedbackNotifier& feedback,
                                       std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                                       QWidget* parent)
    : QWidget(parent), config_(std::move(config)), feedback_(feedback), picker_(std::move(picker)),
      onBack_(std::move(onBack))
{
    setObjectName(QStringLiteral("single_file_tool_page"));
    auto* scroll = framelessScrollArea();
    auto* content = new QWidget;
    body_ = columnLayout(content, {24, 24, 24, 24}, 16);
    scroll->setWidget(content);
    auto* bar = new QWidget;
    auto* barColumn = columnLayout(bar, {24, 8, 24, 16});
    action_ = appButton(ButtonVariant::filled, effectiveActionLabel(), QStringLiteral("video_full_process_button"));
    action_->setFixedHeight(52);
    connect(action_, &QPushButton::clicked, this, [this] { launchGuarded(process()); });
    barColumn->addWidget(action_);
    frame_ = new ToolPageFrame({config_.title, QString(), config_.glyph, scroll, nullptr, bar, [this] { leave(); }});
    reselect_ = addAppBarAction(*frame_, t("tool_page.single_file.reselect", "重新选择"), QStringLiteral("refresh"),
                                MCPDebugKeys::documentToolAction(config_.toolId, QStringLiteral("reselect")),
                                [this] { clearFile(); });
    frame_->backButton()->setToolTip(t("tool_page.single_file.back", "返回"));
    auto* column = columnLayout(this, {0, 0, 0, 0});
    column->addWidget(frame_);
    rebuild();
}

SingleFileToolPage::~SingleFileToolPage()
{
    cancelForDeparture();
}

QString SingleFileToolPage::effectiveActionLabel() const
{
    return config_.actionLabel.trimmed().isEmpty() ? t("tool_page.single_file.start_processing", "开始处理")
                                                   : config_.actionLabel;
}

QColor SingleFileToolPage::accent() const
{
    return config_.themeColor.value_or(themeOf(this).colorScheme.primary);
}

QCoro::Task<void> SingleFileToolPage::pickFile()
{
    QPointer<SingleFileToolPage> self(this);
    auto picking = picker_->pickFiles(config_.allowedExtensions, false, this);
    const QStringList files = co_await std::move(picking);
    if (!self || files.isEmpty()) {
        co_return;
    }
    auto selecting = selectFile(files.first());
    co_await std::move(selecting);
}

QCoro::Task<void> SingleFileToolPage::selectFile(QString path)
{
    QPointer<SingleFileToolPage> self(this);
    auto sizing = runOnWorker([path] { return QFileInfo(path).size(); });
    const qint64 size = co_await std::move(sizing);
    if (!self) {
        co_return;
    }
    filePath_ = path;
    fileName_ = QFileInfo(path).fileName();
    fileSize_ = size;
    resultMessage_.reset();
    outputPath_.reset();
    status_ = SingleFileStatus::idle;
    rebuild();
}

void SingleFileToolPage::clearFile()
{
    if (processing_) {
        return;
    }
    filePath_.reset();
    fileName_.reset();
    fileSize_.reset();
    outputDir_.reset();
    resultMessage_.reset();
    status_ = SingleFileStatus::idle;
    rebuild();
}

QCoro::Task<void> SingleFileToolPage::pickOutputDir()
{
    return pickFolderInto(picker_, this, [this](const QString& folder) {
        outputDir_ = folder;
        rebuild();
    });
}

QCoro::Task<void> SingleFileToolPage::process()
{
    if (!filePath_ || processing_) {
        co_return;
    }
    QPointer<SingleFileToolPage> self(this);
    const int generation = ++runGeneration_;
    cancelRequested_ = false;
    processing_ = true;
    progress_ = 0;
    status_ = SingleFileStatus::processing;
    rebuild();
    const QString input = *filePath_;
    const SingleFileToolConfig config = config_;  // the step outlives a page that is left
    // Held until the step has ended, whether or not anyone still waits for it.
    std::shared_ptr<OutputNameClaim> claim;
    try {
        auto claiming = claimFreeOutputName(proposedOutputPath(config, input, outputDir_), {input});
        claim = co_await std::move(claiming);
        if (!claim) {
            if (self && self->isCurrent(generation)) {
                self->failRun(generation, t("tool_page.single_file.no_free_output_name", "无法生成不覆盖已有文件的输出路径"));
            }
            co_return;
        }
        if (!self || !self->isCurrent(generation)) {
            co_return;
        }
        SingleFileRunResult result;
        if (config.onProcessWithProgress) {
            auto running = config.onProcessWithProgress(input, claim->path(), [self, generation](double value) {
                if (self) {
                    self->reportProgress(generation, value);
                }
            });
            result = co_await std::move(running);
        } else if (config.onProcess) {
            auto running = config.onProcess(input, claim->path());
            result = co_await std::move(running);
        }
        if (self) {
            self->finishRun(generation, result);
        }
    } catch (...) {
        if (self && self->isCurrent(generation)) {
            self->failRun(generation, publicErrorMessage(std::current_exception()));
        }
    }
}

void SingleFileToolPage::reportProgress(int generation, double value)
{
    if (!isCurrent(generation)) {
        return;
    }
    progress_ = std::clamp(value, 0.0, 1.0);
    // A tick moves the bar alone: building the page again would also make the options anew and
    // take the focus and any open list from them several times a second.
    if (progressIndicator_) {
        progressIndicator_->setProgress(progress_);
        return;
    }
    rebuild();
}

void SingleFileToolPage::finishRun(int generation, const SingleFileRunResult& result)
{
    if (!isCurrent(generation)) {
        return;
    }
    if (result.success) {
        status_ = SingleFileStatus::completed;
        outputPath_ = result.outputPath;
        resultMessage_ = completeMessage(result.outputPath);
        if (config_.onProcessWithProgress) {
            progress_ = 1;
        }
    } else {
        status_ = SingleFileStatus::failed;
        resultMessage_ = failedMessage(result.message);
    }
    processing_ = false;
    rebuild();
}

void SingleFileToolPage::failRun(int generation, const QString& message)
{
    if (!isCurrent(generation)) {
        return;
    }
    status_ = SingleFileStatus::failed;
    resultMessage_ = failedMessage(message);
    processing_ = false;
    rebuild();
}

QCoro::Task<void> SingleFileToolPage::cancelProcessing()
{
    if (!processing_ || cancelRequested_) {
        co_return;
    }
    QPointer<SingleFileToolPage> self(this);
    cancelRequested_ = true;
    ++runGeneration_;
    rebuild();
    const bool hooked = bool(config_.onCancel);
    if (hooked) {
        try {
            // The hook runs from a copy: a page left meanwhile takes its config, and with it the
            // hook's captures, while the hook is still under way.
            const auto hook = config_.onCancel;
            auto cancelling = hook();
            co_await std::move(cancelling);
        } catch (...) {
            if (self) {
                self->feedback_.error(publicErrorMessage(std::current_exception()));
                self->processing_ = false;
                self->status_ = SingleFileStatus::idle;
                self->rebuild();
            }
            co_return;
        }
    }
    if (!self) {
        co_return;
    }
    processing_ = false;
    status_ = SingleFileStatus::idle;
    rebuild();
    if (hooked) {
        feedback_.info(t("media.recognition.cancelled", "已取消"));
    } else {
        feedback_.warning(t("tool_page.single_file.cancel_waiting_notice", "已取消等待，后台处理可能仍会继续"));
    }
}

void SingleFileToolPage::leave()
{
    cancelForDeparture();
    if (onBack_) {
        onBack_();
    }
}

void SingleFileToolPage::cancelForDeparture()
{
    if (departed_) {
        return;
    }
    departed_ = true;
    if (!processing_ || cancelRequested_) {
        return;
    }
    cancelRequested_ = true;
    ++runGeneration_;
    if (!config_.onCancel) {
        return;
    }
    auto hook = config_.onCancel;
    launchGuarded([hook]() -> QCoro::Task<void> {
        try {
            auto cancelling = hook();
            co_await std::move(cancelling);
        } catch (...) {
            logger().w(QStringLiteral("离开页面时取消处理失败"), {.error = LogError(std::current_exception())});
        }
    });
}

void SingleFileToolPage::rebuild()
{
    clearLayout(body_);
    body_->addWidget(buildFeatureHeader());
    if (!filePath_) {
        body_->addWidget(new ToolFileInput({.look = ToolFileInput::Look::accentCard,
                                            .accent = accent(),
                                            .title = t("tool_page.single_file.select_file", "选择文件"),
                                            .subtitle = t("tool_page.single_file.click_or_drop_file", "点击选择或拖放文件到此处"),
                                            .glyph = config_.glyph,
                                            .onPickFiles = [this] { launchGuarded(pickFile()); },
                                            .takesFolders = false,
                                            .acceptedTypes = config_.allowedExtensions,
                                            .onFilesDropped =
                                                [this](const QStringList& paths) {
                                                    if (!paths.isEmpty()) {
                                                        launchGuarded(selectFile(paths.first()));
                                                    }
                                                }}));
    } else {
        body_->addWidget(buildFileInfoCard());
        body_->addWidget(buildOutputDirRow());
        if (config_.optionsBuilder) {
            if (QWidget* options = config_.optionsBuilder(*filePath_)) {
                body_->addWidget(options);
            }
        }
        if (processing_) {
            body_->addWidget(buildRunBlock());
        }
        if ((status_ == SingleFileStatus::completed || status_ == SingleFileStatus::failed) && resultMessage_) {
            body_->addWidget(buildResultCard());
        }
    }
    body_->addStretch(1);
    if (reselect_) {
        reselect_->setVisible(filePath_.has_value());
    }
    action_->setEnabled(filePath_.has_value() && !processing_);
    action_->setText(processing_ ? t("tool_page.single_file.processing", "正在处理...") : effectiveActionLabel());
    setButtonGlyph(action_, processing_ ? QStringLiteral("hourglass_top") : QStringLiteral("play_arrow"));
}

QWidget* SingleFileToolPage::buildFeatureHeader()
{
    const QColor color = accent();
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("single_file_header"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("#single_file_header { background: %1; border-radius: 16px; }").arg(tint(color, 20)));
    auto* row = rowLayout(header, {20, 20, 20, 20}, 16);
    auto* icon = new QWidget;
    icon->setObjectName(QStringLiteral("single_file_header_icon"));
    icon->setFixedSize(56, 56);
    icon->setStyleSheet(QStringLiteral("#single_file_header_icon { background: %1; border-radius: 12px; }").arg(tint(color, 36)));
    auto* iconBox = rowLayout(icon, {0, 0, 0, 0});
    iconBox->addWidget(glyphLabel(config_.glyph, 30, fixed(color)), 0, Qt::AlignCenter);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = columnLayout(6);
    texts->addWidget(themedElidedLabel(config_.title, 2, styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 700)));
    texts->addWidget(themedElidedLabel(config_.description, 3, styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    row->addLayout(texts, 1);
    return header;
}

QWidget* SingleFileToolPage::buildFileInfoCard()
{
    const QColor color = accent();
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("single_file_file_card"));
    auto* row = rowLayout(card, {0, 0, 0, 0}, 16);
    auto* icon = new QWidget;
    icon->setObjectName(QStringLiteral("single_file_file_icon"));
    icon->setFixedSize(56, 56);
    icon->setStyleSheet(QStringLiteral("#single_file_file_icon { background: %1; border-radius: 12px; }").arg(tint(color, 26)));
    auto* iconBox = rowLayout(icon, {0, 0, 0, 0});
    iconBox->addWidget(glyphLabel(singleFileIconGlyph(config_.allowedExtensions), 32, fixed(color)), 0, Qt::AlignCenter);
    row->addWidget(icon);
    auto* text = columnLayout(6);
    text->addWidget(themedElidedLabel(fileName_.value_or(QString()), width() > 0 && width() < 600 ? 4 : 2,
                                      styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600)));
    auto* chips = rowLayout(16);
    chips->addWidget(infoChip(QStringLiteral("insert_drive_file"), formatSingleFileSize(fileSize_)));
    chips->addWidget(infoChip(QStringLiteral("schedule"), t("tool_page.single_file.just_selected", "刚刚选择")));
    chips->addStretch(1);
    text->addLayout(chips);
    row->addLayout(text, 1);
    row->addWidget(buildStatusIndicator(), 0, Qt::AlignVCenter);
    return card;
}

QWidget* SingleFileToolPage::buildStatusIndicator()
{
    const StatusVisualTheme status = statusVisualOf(themeOf(this));
    QString glyph = QStringLiteral("check_circle");
    QString label = t("tool_page.single_file.ready", "准备就绪");
    QColor color = accent();
    switch (status_) {
    case SingleFileStatus::idle: break;
    case SingleFileStatus::processing:
        glyph = QStringLiteral("hourglass_top");
        label = t("tool_page.single_file.processing", "正在处理...");
        break;
    case SingleFileStatus::completed:
        label = t("tool_page.single_file.completed", "已完成");
        color = status.success;
        break;
    case SingleFileStatus::failed:
        glyph = QStringLiteral("error");
        label = t("tool_page.single_file.failed", "失败");
        color = status.error;
        break;
    }
    auto* pill = new QWidget;
    pill->setObjectName(QStringLiteral("single_file_status"));
    pill->setAttribute(Qt::WA_StyledBackground);
    pill->setStyleSheet(QStringLiteral("#single_file_status { background: %1; border-radius: 14px; }").arg(tint(color, 28)));
    auto* line = rowLayout(pill, {10, 4, 12, 4}, 4);
    line->addWidget(glyphLabel(glyph, 16, fixed(color)));
    line->addWidget(themedLabel(label, styleLook(&TextTheme::labelMedium, fixed(color))));
    return pill;
}

QWidget* SingleFileToolPage::buildOutputDirRow()
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("video_full_pick_output_dir"));
    auto* line = rowLayout(row, {0, 0, 0, 0}, 12);
    line->addWidget(glyphLabel(QStringLiteral("folder"), 22, outputDir_ ? fixed(accent()) : onSurfaceVariant()));
    auto* texts = columnLayout(2);
    texts->addWidget(themedLabel(t("tool_page.single_file.output_dir", "输出目录"), styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
    const QString shown = outputDir_ ? *outputDir_
                          : filePath_ ? QFileInfo(*filePath_).absolutePath()
                                      : t("tool_page.single_file.not_selected", "未选择");
    texts->addWidget(themedElidedLabel(shown, width() > 0 && width() < 600 ? 4 : 2, styleLook(&TextTheme::bodyMedium, onSurface())));
    line->addLayout(texts, 1);
    auto* button = appButton(ButtonVariant::outlined,
                             outputDir_ ? t("tool_page.single_file.change", "更改") : t("tool_page.single_file.select", "选择"),
                             MCPDebugKeys::documentToolAction(config_.toolId, QStringLiteral("output_dir")));
    connect(button, &QPushButton::clicked, this, [this] { launchGuarded(pickOutputDir()); });
    line->addWidget(button);
    return row;
}

QWidget* SingleFileToolPage::buildRunBlock()
{
    auto* block = new QWidget;
    auto* column = columnLayout(block, {0, 0, 0, 0}, 8);
    auto* indicator = new ProcessProgressIndicator(t("tool_page.single_file.processing", "正在处理..."),
                                                   !config_.onProcessWithProgress);
    indicator->setProgress(progress_);
    progressIndicator_ = indicator;
    column->addWidget(indicator);
    auto* cancel = appButton(ButtonVariant::outlined,
                             config_.onCancel ? t("tool_page.single_file.cancel", "取消")
                                              : t("tool_page.single_file.cancel_waiting", "取消等待"),
                             QStringLiteral("video_full_cancel_processing"));
    setButtonGlyph(cancel, QStringLiteral("close"));
    cancel->setEnabled(!cancelRequested_);
    connect(cancel, &QPushButton::clicked, this, [this] { launchGuarded(cancelProcessing()); });
    column->addWidget(cancel, 0, Qt::AlignRight);
    return block;
}

QWidget* SingleFileToolPage::buildResultCard()
{
    const bool completed = status_ == SingleFileStatus::completed;
    FileResult params{completed, resultMessage_.value_or(QString()), QString(), {}, {}, {}};
    if (completed && outputPath_) {
        params.onOpenFile = [this] { openOutputPath(); };
        params.onOpenFolder = [this] { revealOutputPath(); };
    }
    QPointer<SingleFileToolPage> self(this);
    params.onClose = [self] {
        if (self) {
            self->resultMessage_.reset();
            self->status_ = SingleFileStatus::idle;
            self->rebuild();
        }
    };
    // Its result's parts carry the names the automation of the document and video tools finds.
    params.keys = {.message = QStringLiteral("document_tools_result_message"),
                   .detail = QStringLiteral("document_tools_result_detail"),
                   .close = QStringLiteral("document_tools_result_close"),
                   .open = QStringLiteral("document_tools_result_open"),
                   .folder = QStringLiteral("document_tools_result_folder")};
    auto* card = fileResultCard(std::move(params));
    card->setObjectName(QStringLiteral("video_full_result_card"));
    return card;
}

void SingleFileToolPage::revealOutputPath()
{
    if (outputPath_) {
        launchGuarded(FileUtilsService::instance().revealInExplorer(*outputPath_));
    }
}

void SingleFileToolPage::openOutputPath()
{
    if (!outputPath_) {
        return;
    }
    if (QFileInfo(*outputPath_).isDir()) {
        revealOutputPath();
    } else {
        launchGuarded(FileUtilsService::instance().openFile(*outputPath_));
    }
}

}  // namespace tolvane
