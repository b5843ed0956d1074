/*
 * Converts one image with settings kept in the page's fields. The constructor hands the base page
 * a tool description, whose callbacks check a file, name its output, build the widgets and supply
 * the run. Controls write the format, quality, lossless mode and output name into the fields, and
 * bindings on updates() carry changes back to the widgets that show them. Starting a run leads to
 * call(), which copies those fields together with the coordinator, and the coordinator's result is
 * turned into the reply that the result card and the feedback are made from.
 */
#include "features/convert/presentation/image_convert/image_convert_page.h"

#include "core/i18n/tr_literal.h"
#include "features/convert/presentation/components/convert_card_frame.h"
#include "features/convert/presentation/components/convert_header_card.h"
#include "features/convert/presentation/components/convert_input_options.h"
#include "features/convert/presentation/components/convert_progress_style.h"
#include "features/convert/presentation/components/convert_result.h"
#include "features/convert/presentation/components/format_selector.h"
#include "features/convert/presentation/components/image_output_settings.h"
#include "features/convert/presentation/components/image_thumbnail.h"
#include "features/convert/presentation/components/node_agent_tool.h"
#include "features/convert/presentation/components/output_cards.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/file/output/output_name.h"
#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/tool_work_column.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kGap = 16;

QWidget* pageHeaderCard(const QString& subtitle)
{
    auto* card = new ConvertHeaderCard(QStringLiteral("image"), t("convert.image.header_title", "图片格式转换"));
    card->addLine(themedLabel(subtitle, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    return card;
}

// The chosen picture's card, showing the page's file at each of its updates (the one it was made
// with once the file is given up).
QWidget* filePreview(const OneFileToolPage& page)
{
    // A file must be chosen when the card is made, as it is read here without a check; column()
    // sees to that. The copy then stands in when the page no longer has a file, so the bindings
    // below still have a path to show.
    const auto path = [&page, made = *page.chosenFile()] { return page.chosenFile().value_or(made); };
    auto* card = new ConvertCardFrame;
    card->setObjectName(QStringLiteral("convert_image_file_preview"));
    auto* row = rowLayout(card, {12, 12, 12, 12}, 12);
    QWidget* thumbnail = imageThumbnail(path(), 48);
    // The thumbnail is made with the present path and later redrawn in place, so replacing the
    // file keeps the same widget.
    bindValue(thumbnail, page.updates(), path, [](QWidget* picture, const QString& shown) { showImageThumbnail(picture, shown); });
    row->addWidget(thumbnail);
    auto* texts = new QVBoxLayout;
    ElidedLabel* name = themedElidedLabel(QString(), 1, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600));
    // The base name runs up to the last dot and the label below takes the rest: "trip.day1.png"
    // shows as "trip.day1" over "PNG".
    bindText(name, page.updates(), [path] { return QFileInfo(path()).completeBaseName(); });
    texts->addWidget(name);
    QLabel* extension = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindText(extension, page.updates(), [path] { return QFileInfo(path()).suffix().toUpper(); });
    texts->addWidget(extension);
    row->addLayout(texts, 1);
    return card;
}

OneFileReply replyOf(const ImageConvertResult& result)
{
    // A result without an output path becomes an empty written path, since the reply has no
    // optional there.
    return {.success = result.success,
            .written = result.outputPath.value_or(QString()),
            .error = result.errorMessage,
            .inputSize = result.originalSize,
            .outputSize = result.convertedSize};
}

}  // namespace

ImageConvertPage::ImageConvertPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                   std::shared_ptr<AdvancedImageConvertExecutor> executor, std::function<void()> onBack,
                                   QWidget* parent)
    : OneFileToolPage(feedback, std::move(picker), parent),
      policy_(ConvertCapabilityPolicy::forFlavor(kAppFlavor)),
      coordinator_(policy_, ImageConvertService::instance(), std::move(executor))
{
    // The description is built in the body because imageTool reads policy_, which must exist by
    // then. The coordinator is also made from policy_, so policy_ has to stay declared before
    // coordinator_ in the class.
    declare(imageTool(std::move(onBack)));
}

OneFileTool ImageConvertPage::imageTool(std::function<void()> onBack)
{
    // The callbacks set on this description capture the page and read its fields when they are
    // called, so they see the values of that moment and not those of construction.
    OneFileTool tool{.key = QStringLiteral("convert_image"),
                     .extensions = policy_.imageInputExtensions(),
                     .runTexts = {.start = t("convert_tools.start_convert", "开始转换"),
                                  .busy = t("convert_tools.converting", "转换中..."),
                                  .glyph = QStringLiteral("play_arrow"),
                                  .progress = t("convert.image.converting", "正在转换图片，请稍候...")},
                     .cancel = ToolRunCancel::none};
    // The start stands at the foot of the settings, in sight however long the column beside runs.
    layOutConvertPage(tool, {.title = t("convert.image.title", "图片转换"),
                             .subtitle = policy_.imageConvertSubtitle(),
                             .glyph = QStringLiteral("swap_horiz"),
                             .settingsTitle = t("conversion_settings", "转换设置"),
                             .settings = [this] { return settingsSections(); },
                             .ownSections = true,
                             .settingsFoot = [this] { return startButton(); },
                             .column = [this](OneFileToolPage&) { return column(); },
                             .onBack = std::move(onBack)});
    // A name of the dot and an accepted extension passes the drop zone but not the policy.
    tool.check = [this](QString path) -> QCoro::Task<std::optional<QString>> {
        // No value means the file is accepted; a text is the reason for refusing it, given the
        // warning severity set below.
        if (policy_.isInputAllowed(path)) {
            co_return std::nullopt;
        }
        co_return tolvane::tr(QStringLiteral("feedback.image_format_unsupported"), QStringLiteral("当前版本不支持该图片格式"));
    };
    tool.refusalSeverity = AppFeedbackSeverity::warning;
    // Taking a file replaces the output name, so a name typed for the previous picture is not
    // carried over to the next one.
    tool.taken = [this](const QString& path) { outputName_ = defaultOutputFileName(path); };
    tool.cleared = [this] { outputName_.clear(); };
    tool.keepsFirstFolder = true;
    // The input path passed in is not needed here: the output is worked out from the page's
    // fields, and the returned function gets the input as its own argument.
    tool.call = [this](const QString&) { return call(); };
    tool.unknownError = t("feedback.image_convert_failed", "图片转换失败");
    tool.end.card = convertEndCard(fixedText({"convert.image.success", "转换成功"}));
    tool.end.successFeedback = fixedText({"feedback.image_convert_complete", "图片转换完成"});
    tool.end.failureAsFeedback = true;
    return tool;
}

QList<QWidget*> ImageConvertPage::settingsSections()
{
    // Quality and lossless mode are only stored, as nothing else on this page is bound to them. A
    // format change goes through updateTargetFormat because the output name depends on it as well.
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
    // The selector also follows the field, so a format set through updateTargetFormat from
    // elsewhere shows up in it.
    bindValue(settings.formats, updates(), [this] { return targetFormat_; }, &FormatSelector::setSelectedFormat);
    return settings.sections;
}

QString ImageConvertPage::defaultOutputFileName(const QString& inputPath) const
{
    // The result depends on the target format of the moment, so a name made earlier can carry the
    // previous format's extension until it is normalised again.
    return LiteOutputFileTarget::fileNameFromInput(policy_.outputExtension(targetFormat_), inputPath,
                                                   QStringLiteral("_converted"));
}

QString ImageConvertPage::normalizedOutputFileName() const
{
    const QString extension = policy_.outputExtension(targetFormat_);
    // Without a file there is no input to derive a name from, so a fixed stem is used and any
    // typed name is left aside.
    if (!chosenFile()) {
        return QStringLiteral("converted.") + extension;
    }
    // The typed name is brought in line with the current extension here, on a format change and
    // when a run is prepared, not while the user is typing.
    return LiteOutputFileTarget::normalizeFileName(extension, defaultOutputFileName(*chosenFile()), outputName_);
}

void ImageConvertPage::setOutputFileName(const QString& name)
{
    // The name is stored as given and the refresh brings it into the bound field; it is normalised
    // only when it is used.
    outputName_ = name;
    refresh();
}

void ImageConvertPage::updateTargetFormat(const QString& format)
{
    // The format must be set before the name is normalised, since normalizedOutputFileName takes
    // the extension from this field; in the other order the name would keep the previous format's
    // extension. With no file chosen the name is left alone, and taking a file sets it later.
    targetFormat_ = format;
    if (chosenFile()) {
        outputName_ = normalizedOutputFileName();
    }
    refresh();
}

std::optional<OneFileCall> ImageConvertPage::call() const
{
    // The coordinator makes the name free itself (and on the node agent's road, holds it).
    const QString output = QDir(outputFolder()).filePath(normalizedOutputFileName());
    // Everything the run needs is captured by value, so a format, quality or name changed
    // afterwards does not alter a conversion under way, and the page itself is not captured.
    return [coordinator = coordinator_, output, lossless = lossless_, quality = quality_,
            format = targetFormat_](QString in, ToolRunContext) -> QCoro::Task<OneFileReply> {
        // A copy of its own: the conversion goes on past its first wait, the page may not.
        ImageConvertCoordinator converter = coordinator;
        // A capture lives in the lambda object and not in the coroutine's own frame, so it may be
        // gone after the first wait. This local stays until the coroutine ends.
        const QString to = output;
        auto converting = converter.convert(in, lossless, to, quality, format);
        const ImageConvertResult result = co_await std::move(converting);
        co_return replyOf(result);
    };
}

QPushButton* ImageConvertPage::startButton()
{
    const ToolRunTexts& texts = run().texts();
    QPushButton* start = appButton(ButtonVariant::filled, texts.start, QStringLiteral("convert_lite_start_image_convert"));
    // The click only asks the base page to start; the run itself comes back through the tool's
    // call callback.
    connect(start, &QPushButton::clicked, this, [this] { startRun(); });
    // Offered once there is a file, as the folder and the name it writes are.
    bindShown(start, updates(), [this] { return chosenFile().has_value(); });
    // While a run is on, the button shows the busy text and an hourglass and is disabled, so a
    // second click cannot start another run. The same binding restores the label, the glyph and
    // the enabled state once the page is no longer busy.
    bindValue(start, updates(), [this] { return isBusy(); }, [this](QPushButton* button, bool converting) {
        const ToolRunTexts& words = run().texts();
        setButtonLabel(button, converting ? words.busy : words.start);
        setButtonGlyph(button, converting ? QStringLiteral("hourglass_top") : words.glyph);
        button->setEnabled(!converting);
    });
    return start;
}

ConvertColumn ImageConvertPage::column()
{
    auto* work = new ToolWorkColumn(false, kGap);
    work->addSection(pageHeaderCard(policy_.imageConvertSubtitle()));
    ToolFileInput::Options drop;
    drop.glyph = QStringLiteral("image");
    drop.title = t("convert.image.pick_title", "选择要转换的图片");
    drop.subtitle = t("drop_or_click_image", "支持拖放或点击选择");
    drop.key = QStringLiteral("convert_lite_pick_image");
    // The input reads the chosen file again through its shown callback at each update, and the
    // path passed beside it is the one known when the column is built. Picking is asynchronous, so
    // it is launched from the callback and not awaited.
    work->addSection(fileInput(convertInputOptions(drop, true, feedback(),
                                                   {.path = chosenFile(),
                                                    .change = [this] { launchGuarded(pickFile()); },
                                                    .clear = [this] { clearFile(); },
                                                    .shown = [this] { return chosenFile().value_or(QString()); },
                                                    .follow = updates()})));
    // These sections exist only in a column built while a file is chosen. Replacing that file by
    // another needs no new sections, as their bindings read the page again.
    if (chosenFile()) {
        work->addSection(filePreview(*this));
        OutputLocationRow* folder = outputRow(outputDirectoryParams(outputFolder(), {}, t("convert.image.choose", "选择"),
                                                                    QStringLiteral("convert_lite_pick_image_output_dir")));
        bindValue(folder, updates(), [this] { return outputFolder(); }, &OutputLocationRow::setPlace);
        // The run has fixed its output path by the time it starts, so another folder picked
        // meanwhile would not reach it; the button and the name field are locked until it ends.
        bindEnabled(folder->pickButton(), updates(), [this] { return !isBusy(); });
        work->addSection(folder);
        // Typing only stores the text and does not refresh the page, unlike setOutputFileName.
        auto* name = new OutputFileNameCard(QStringLiteral("convert_lite_image_output_file_name"),
                                            [this](const QString& text) { outputName_ = text; });
        bindText(name->field(), updates(), [this] { return outputName_; });
        bindValue(name, updates(), [this] { return !isBusy(); }, &OutputFileNameCard::setEnabledField);
        work->addSection(name);
    }
    // Progress and result are added with or without a file, so the card returned as the one to
    // reveal exists in each column.
    work->addSection(progressBlock(convertProgressStyle(), convertKeys()));
    ToolResultCard* card = convertRunResultCard(*this);
    card->setObjectName(QStringLiteral("convert_lite_image_result_card"));
    work->addSection(card);
    // The card comes below the drop zone, the preview and the output's place and name: out of sight but
    // for a tall window, and it is what the user waits for.
    return {.column = work, .reveal = card};
}

}  // namespace tolvane
