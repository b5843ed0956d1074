#include "features/convert/presentation/image_convert/image_convert_page.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/tool_page/tool_result_card.h"
#include "core/widgets/tool_page/tool_settings_panel.h"
#include "features/convert/presentation/components/convert_card_frame.h"
#include "features/convert/presentation/components/convert_header_card.h"
#include "features/convert/presentation/components/convert_input_options.h"
#include "features/convert/presentation/components/convert_progress_style.h"
#include "features/convert/presentation/components/convert_result.h"
#include "features/convert/presentation/components/format_selector.h"
#include "features/convert/presentation/components/image_convert_frame.h"
#include "features/convert/presentation/components/image_output_settings.h"
#include "features/convert/presentation/components/image_thumbnail.h"
#include "features/convert/presentation/components/output_cards.h"

#include "core/platform/file_picker/file_picker.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/file/output/lite_output_file_target.h"
#include "core/i18n/tr.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/themed_text.h"
#include "core/widgets/tool_page/tool_work_column.h"
#include "core/widgets/tool_page/tool_work_scroll.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace tolvane {

namespace {

constexpr int kGap = 16;

QString folderOf(const QString& path)
{
    return QFileInfo(path).path();
}

QWidget* headerCard(const QString& subtitle)
{
    auto* card = new ConvertHeaderCard(QStringLiteral("image"), t("convert.image.header_title", "图片格式转换"));
    card->addLine(themedLabel(subtitle, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    return card;
}

QWidget* filePreview(const QString& path)
{
    auto* card = new ConvertCardFrame;
    card->setObjectName(QStringLiteral("convert_image_file_preview"));
    auto* row = rowLayout(card, {12, 12, 12, 12}, 12);
    row->addWidget(imageThumbnail(path, 48));
    auto* texts = new QVBoxLayout;
    const QFileInfo info(path);
    texts->addWidget(themedElidedLabel(info.completeBaseName(), 1, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    texts->addWidget(themedLabel(info.suffix().toUpper(), styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    row->addLayout(texts, 1);
    return card;
}

}  // namespace

ImageConvertPage::ImageConvertPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                   std::shared_ptr<AdvancedImageConvertExecutor> executor, std::function<void()> onBack,
                                   QWidget* parent)
    : QWidget(parent),
      feedback_(feedback),
      picker_(std::move(picker)),
      policy_(ConvertCapabilityPolicy::forFlavor(kAppFlavor)),
      coordinator_(policy_, ImageConvertService::instance(), std::move(executor))
{
    setObjectName(QStringLiteral("convert_image_page"));
    run_ = new ToolRun<ImageConvertResult>(runSpec(), this);
    connect(run_, &NotifierBase::changed, this, [this] {
        // The column shows the start button's state, the progress or the outcome by phase; a
        // new outcome card is brought into view once.
        const ToolRunPhase phase = run_->status().phase;
        if (phase != shownPhase_) {
            revealResult_ = phase == ToolRunPhase::done || phase == ToolRunPhase::failed;
            rebuild();
        }
    });
    work_ = new ToolWorkScroll;
    layOutImageConvertPage(this, {t("convert.image.title", "图片转换"), policy_.imageConvertSubtitle(), QStringLiteral("swap_horiz")}, work_, buildSettingsPanel(), std::move(onBack));
    rebuild();
}

QWidget* ImageConvertPage::buildSettingsPanel()
{
    ImageOutputSettings settings = imageOutputSettings({.formats = policy_.imageOutputFormats(),
                                                        .format = targetFormat_,
                                                        .quality = quality_,
                                                        .lossless = lossless_,
                                                        .hint = policy_.singleImageHint(),
                                                        .onFormatChanged = [this](const QString& format) { updateTargetFormat(format); },
                                                        .onQualityChanged = [this](int value) { quality_ = value; },
                                                        .onLosslessChanged = [this](bool value) { lossless_ = value; },
                                                        .formatKey = QStringLiteral("convert_lite_image_format_selector"),
                                                        .qualityKey = QStringLiteral("convert_lite_image_quality"),
                                                        .losslessKey = QStringLiteral("convert_lite_image_lossless")});
    formatSelector_ = settings.formats;
    return new ToolSettingsPanel(t("conversion_settings", "转换设置"), settings.sections);
}

QString ImageConvertPage::defaultOutputFileName(const QString& inputPath) const
{
    return LiteOutputFileTarget::fileNameFromInput(policy_.outputExtension(targetFormat_), inputPath,
                                                   QStringLiteral("_converted"));
}

QString ImageConvertPage::normalizedOutputFileName() const
{
    const QString extension = policy_.outputExtension(targetFormat_);
    if (!selectedFilePath_) {
        return QStringLiteral("converted.") + extension;
    }
    return LiteOutputFileTarget::normalizeFileName(extension, defaultOutputFileName(*selectedFilePath_), outputName_);
}

QString ImageConvertPage::outputFileName() const
{
    return outputName_;
}

void ImageConvertPage::setOutputFileName(const QString& name)
{
    outputName_ = name;
    if (auto* field = findChild<QLineEdit*>(QStringLiteral("convert_lite_image_output_file_name"))) {
        if (field->text() != name) {
            field->setText(name);
        }
    }
}

void ImageConvertPage::selectFile(const QString& path)
{
    selectedFilePath_ = path;
    if (!outputDirectory_) {
        outputDirectory_ = folderOf(path);
    }
    outputName_ = defaultOutputFileName(path);
    run_->reset();
    rebuild();
}

QCoro::Task<void> ImageConvertPage::pickFile()
{
    return pickFileInto(picker_, this, policy_.imageInputExtensions(), [this](const QString& path) { selectFile(path); });
}

void ImageConvertPage::handleDroppedFile(const QString& path)
{
    if (!policy_.isInputAllowed(path)) {
        feedback_.warning(tolvane::tr(QStringLiteral("feedback.image_format_unsupported"),
                                      QStringLiteral("当前版本不支持该图片格式")));
        return;
    }
    selectFile(path);
}

void ImageConvertPage::clearFile()
{
    selectedFilePath_.reset();
    run_->reset();
    outputDirectory_.reset();
    outputName_.clear();
    rebuild();
}

QCoro::Task<void> ImageConvertPage::pickOutputDir()
{
    return pickFolderInto(picker_, this, [this](const QString& folder) {
        outputDirectory_ = folder;
        rebuild();
    });
}

void ImageConvertPage::updateTargetFormat(const QString& format)
{
    targetFormat_ = format;
    if (formatSelector_) {
        formatSelector_->setSelectedFormat(format);
    }
    if (selectedFilePath_) {
        setOutputFileName(normalizedOutputFileName());
    }
}

ToolRunSpec<ImageConvertResult> ImageConvertPage::runSpec()
{
    return {.texts = {.start = t("convert_tools.start_convert", "开始转换"),
                      .busy = t("convert_tools.converting", "转换中..."),
                      .glyph = QStringLiteral("play_arrow"),
                      .progress = t("convert.image.converting", "正在转换图片，请稍候...")},
            .prepare = [this] { return prepareRun(); },
            .failureOf = [](const ImageConvertResult& result) -> std::optional<QString> {
                if (result.success) {
                    return std::nullopt;
                }
                return result.errorMessage.value_or(t("feedback.image_convert_failed", "图片转换失败"));
            },
            .shown = [this](const ToolRunState<ImageConvertResult>& state) { return shownEnd(state); },
            .onEnd = [this](const ToolRunState<ImageConvertResult>& state) { endRun(state); }};
}

bool ImageConvertPage::startConvert()
{
    return run_->start();
}

std::optional<ToolRunJob<ImageConvertResult>> ImageConvertPage::prepareRun()
{
    if (!selectedFilePath_) {
        return std::nullopt;
    }
    const QString input = *selectedFilePath_;
    const QString folder = outputDirectory_.value_or(folderOf(input));
    const QString name = LiteOutputFileTarget::normalizeFileName(policy_.outputExtension(targetFormat_),
                                                                 defaultOutputFileName(input), outputName_);
    return ToolRunJob<ImageConvertResult>{
        .inputs = {input},
        .work = [coordinator = coordinator_, input, output = QDir(folder).filePath(name), lossless = lossless_,
                 quality = quality_, format = targetFormat_](ToolRunContext) -> QCoro::Task<ImageConvertResult> {
            // A copy of its own: the conversion goes on past its first wait, the page may not.
            ImageConvertCoordinator converter = coordinator;
            auto converting = converter.convert(input, lossless, output, quality, format);
            const ImageConvertResult result = co_await std::move(converting);
            co_return result;
        }};
}

std::optional<ToolResultContent> ImageConvertPage::shownEnd(const ToolRunState<ImageConvertResult>& state) const
{
    if (!state.result) {
        return convertRunEndContent(state.status, {}, std::nullopt);
    }
    return convertRunEndContent(state.status,
                                {.message = t("convert.image.success", "转换成功"),
                                 .originalSize = state.result->originalSize,
                                 .resultSize = state.result->convertedSize},
                                state.result->outputPath);
}

void ImageConvertPage::endRun(const ToolRunState<ImageConvertResult>& state)
{
    if (state.status.phase == ToolRunPhase::done) {
        feedback_.success(tolvane::tr(QStringLiteral("feedback.image_convert_complete"), QStringLiteral("图片转换完成")));
    } else if (state.status.phase == ToolRunPhase::failed) {
        feedback_.error(state.status.failure);
    }
}

void ImageConvertPage::rebuild()
{
    shownPhase_ = run_->status().phase;
    const bool converting = run_->status().isBusy();
    const ToolRunTexts& texts = run_->texts();
    auto* work = new ToolWorkColumn(false, kGap);
    work->addSection(headerCard(policy_.imageConvertSubtitle()));
    ToolFileInput::Options drop;
    drop.chosenPath = selectedFilePath_;
    drop.acceptedTypes = policy_.imageInputExtensions();
    drop.glyph = QStringLiteral("image");
    drop.title = t("convert.image.pick_title", "选择要转换的图片");
    drop.subtitle = t("drop_or_click_image", "支持拖放或点击选择");
    drop.onPickFiles = [this] { launchGuarded(pickFile()); };
    if (selectedFilePath_) {
        drop.onClear = [this] { clearFile(); };
    }
    drop.key = QStringLiteral("convert_lite_pick_image");
    work->addSection(ToolFileInput::forOneFile(convertInputOptions(drop, true, feedback_),
                                               [this](const QString& path) { handleDroppedFile(path); }));
    if (selectedFilePath_) {
        work->addSection(filePreview(*selectedFilePath_));
        auto* folder = outputDirectoryRow(outputDirectory_.value_or(folderOf(*selectedFilePath_)),
                                          [this] { launchGuarded(pickOutputDir()); }, t("convert.image.choose", "选择"),
                                          QStringLiteral("convert_lite_pick_image_output_dir"));
        folder->pickButton()->setEnabled(!converting);
        work->addSection(folder);
        auto* name = new OutputFileNameCard(QStringLiteral("convert_lite_image_output_file_name"),
                                            [this](const QString& text) { outputName_ = text; });
        name->field()->setText(outputName_);
        name->setEnabledField(!converting);
        work->addSection(name);
        auto* start = appButton(ButtonVariant::filled, converting ? texts.busy : texts.start,
                                QStringLiteral("convert_lite_start_image_convert"));
        setButtonGlyph(start, converting ? QStringLiteral("hourglass_top") : texts.glyph);
        start->setEnabled(!converting);
        connect(start, &QPushButton::clicked, this, [this] { startConvert(); });
        work->addSection(start);
    }
    if (converting) {
        work->addSection(new ToolRunProgressBlock(convertProgressStyle(), *run_, convertKeys()));
    }
    ToolResultCard* card = nullptr;
    if (run_->shownEnd()) {
        card = new ToolResultCard(convertResultStyle(), *run_, convertKeys());
        card->setObjectName(QStringLiteral("convert_lite_image_result_card"));
        work->addSection(card);
    }
    // The card comes below the drop zone, the options and the start button: out of sight but
    // for a tall window, and it is what the user waits for.
    work_->setColumn(work, std::exchange(revealResult_, false) ? card : nullptr);
}

}  // namespace tolvane
