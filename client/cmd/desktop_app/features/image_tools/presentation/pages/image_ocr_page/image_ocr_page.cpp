#include "features/image_tools/presentation/pages/image_ocr_page/image_ocr_page.h"

#include "features/image_tools/presentation/pages/run_common/image_tool_run.h"
#include "features/image_tools/presentation/pages/image_ocr_page/image_ocr_export.h"
#include "features/image_tools/presentation/pages/image_ocr_page/image_ocr_settings_views.h"
#include "core/platform/file_picker/file_picker.h"
#include "features/image_tools/presentation/widgets/kit_style.h"
#include "core/picture/shown_picture.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/file/output/lite_output_file_target.h"
#include "core/file/output/safe_output_file.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/services/channel_provider.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/utils/app_errors.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/width_form.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_run_bar.h"

#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ImageOCR"));
    return log;
}

bool accepted(const QString& path)
{
    return ImageOCRPage::acceptedFormats().accepts(path);
}

// The first accepted file: a file as given, else the first accepted direct entry of a folder.
std::optional<QString> firstAcceptedImage(const QStringList& paths)
{
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isFile()) {
            if (accepted(path)) {
                return path;
            }
        } else if (info.isDir()) {
            QDirIterator entries(path, QDir::Files | QDir::NoDotAndDotDot);
            while (entries.hasNext()) {
                const QString file = entries.next();
                if (QFileInfo(file).isFile() && accepted(file)) {
                    return file;
                }
            }
        }
    }
    return std::nullopt;
}

QString failureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ChannelNotInitializedError&) {
        return t("image_tools.ocr.connector_not_initialized", "NodeAgentConnector 未初始化，请先调用 initialize()");
    } catch (...) {
        return publicErrorMessage(std::current_exception());
    }
}

constexpr int kPreviewSide = 2048;

// The picture of `path` as the page shows it, decoded on a worker: no more than a screen's worth
// of pixels.
QCoro::Task<QImage> decodePreview(QString path)
{
    return runOnWorker([path] {
        return readShownPicture(path, {.box = {kPreviewSide, kPreviewSide}, .formatBy = PictureFormatBy::nameThenContent});
    });
}

}  // namespace

const ImageFormats& ImageOCRPage::acceptedFormats()
{
    static const ImageFormats formats{{"JPG", "PNG", "WebP", "GIF", "BMP", "TIFF"}};
    return formats;
}

QStringList ImageOCRPage::acceptedExtensions()
{
    return acceptedFormats().extensions();
}

ImageOCRPage::ImageOCRPage(ProviderContainer& scope, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                           std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), scope_(scope), feedback_(feedback), picker_(std::move(picker)),
      service_(scope.read(imageOcrServiceProvider)),
      run_(new ToolRun<ImageOcrOutcome>(
          {.texts = {.start = t("image_tools.ocr.start_recognize", "Start recognition"),
                     .busy = t("image_tools.ocr.recognizing", "Recognizing..."),
                     .glyph = QStringLiteral("text_snippet"),
                     .cancel = t("common.cancel", "取消")},
           .cancel = ToolRunCancel::abandon,
           .prepare = [this] { return prepareRun(); },
           .failureOf = [](const ImageOcrOutcome& outcome) -> std::optional<QString> {
               const auto* failed = std::get_if<ImageOcrFailed>(&outcome);
               if (!failed) {
                   return std::nullopt;
               }
               logger().w(QStringLiteral("图片 OCR 识别失败: ") + failureText(failed->failure));
               return tolvane::tr(QStringLiteral("image_tools.ocr.failed"), QStringLiteral("OCR recognition failed: {error}"),
                                  {{QStringLiteral("error"), failureText(failed->failure)}});
           },
           .onEnd = [this](const ToolRunState<ImageOcrOutcome>& state) { endRun(state); }},
          this)),
      // A newer image abandons the decoding still going; a picture that cannot be shown says so.
      previewLoad_(new ToolRun<QImage>(
          {.cancel = ToolRunCancel::abandon,
           .prepare = [this] { return ToolRunJob<QImage>{.work = [path = *state_.imagePath](ToolRunContext) { return decodePreview(path); }}; },
           .onEnd =
               [this](const ToolRunState<QImage>& state) {
                   if (state.status.phase != ToolRunPhase::cancelled) {
                       preview_ = state.result.value_or(QImage());
                       previewFailed_ = preview_.isNull();
                       rebuildContent();
                   }
               }},
          this))
{
    setObjectName(QStringLiteral("image_ocr_page"));
    // A run veils the picture and offers the cancel; each end lays the page out in endRun.
    onRunPhase(*run_, this, [this](ToolRunPhase) {
        if (isProcessing()) {
            rebuildContent();
            rebuildBottomBar();
        }
    });
    auto* contentHost = new QWidget;
    contentColumn_ = columnLayout(contentHost, {16, 16, 16, 16});
    settingsPanel_ = buildSettingsPanel();
    layout_ = new ToolPageFrame({.title = t("image_tools.ocr.title", "OCR text recognition"),
                                 .subtitle = t("image_tools.ocr.subtitle", "Extract text from images"),
                                 .glyph = QStringLiteral("document_scanner"),
                                 .content = contentHost,
                                 .settingsPanel = settingsPanel_,
                                 .onBack = std::move(onBack)});
    auto* column = columnLayout(this, {0, 0, 0, 0});
    column->addWidget(layout_);
    form_ = new WidthForm(this, {kit::kCompactWidth, kit::kMediumWidth});
    form_->follow(this, [this](int) { arrangeContent(); });
    syncSettings();
    rebuildContent();
    rebuildBottomBar();
}

// Leaving the page (navigation retires it) cancels the running recognition.
ImageOCRPage::~ImageOCRPage()
{
    releaseOperation();
}

bool ImageOCRPage::usesBuiltinEngine() const
{
    return state_.engine == QLatin1String("builtin") || state_.engine == QLatin1String("auto");
}

double ImageOCRPage::compactPanelHeight(double availableHeight)
{
    const double height = availableHeight >= QWIDGETSIZE_MAX ? 760 : availableHeight;
    return std::clamp((height - 16) / 2, 280.0, 494.0);
}

void ImageOCRPage::clearResult()
{
    state_.resultText.reset();
    state_.result.reset();
}

void ImageOCRPage::setImage(const QString& path)
{
    state_.imagePath = path;
    state_.imageName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    clearResult();
    loadPreview();
    rebuildContent();
    rebuildBottomBar();
}

void ImageOCRPage::reselect()
{
    cancelOCR();
    previewLoad_->cancel();
    state_.imagePath.reset();
    state_.imageName.reset();
    clearResult();
    preview_ = {};
    rebuildContent();
    rebuildBottomBar();
}

void ImageOCRPage::loadPreview()
{
    preview_ = {};
    previewFailed_ = false;
    previewLoad_->cancel();
    previewLoad_->start();
}

QCoro::Task<void> ImageOCRPage::selectFile()
{
    return pickFileInto(picker_, this, acceptedExtensions(), [this](const QString& path) { setImage(path); });
}

QCoro::Task<void> ImageOCRPage::handleDroppedFiles(QStringList paths)
{
    QPointer<ImageOCRPage> self(this);
    QCoro::Task<std::optional<QString>> searching = runOnWorker([paths] { return firstAcceptedImage(paths); });
    const std::optional<QString> image = co_await std::move(searching);
    if (!self) {
        co_return;
    }
    if (!image) {
        feedback_.warning(t("image_tools.qrcode.feedback.no_supported_image", "No supported image files found"));
        co_return;
    }
    setImage(*image);
}

void ImageOCRPage::setEngine(const QString& engine)
{
    state_.engine = engine;
    if (usesBuiltinEngine()) {
        state_.enableLayoutAnalysis = false;
        state_.enableTableRecognition = false;
        state_.languages.removeAll(QStringLiteral("ko"));
    }
    syncSettings();
}

void ImageOCRPage::toggleLanguage(const QString& code, bool selected)
{
    if (selected && !state_.languages.contains(code)) {
        state_.languages.append(code);
    } else if (!selected) {
        state_.languages.removeAll(code);
    }
    syncSettings();
}

void ImageOCRPage::setDetectOrientation(bool on)
{
    state_.detectOrientation = on;
    syncSettings();
}

void ImageOCRPage::setLayoutAnalysis(bool on)
{
    state_.enableLayoutAnalysis = on;
    syncSettings();
}

void ImageOCRPage::setTableRecognition(bool on)
{
    state_.enableTableRecognition = on;
    syncSettings();
}

void ImageOCRPage::setOutputFormat(const QString& format)
{
    state_.outputFormat = format;
    syncSettings();
}

void ImageOCRPage::setExportLocation(const QString& location)
{
    state_.exportLocation = location;
    syncSettings();
}

std::optional<ToolRunJob<ImageOcrOutcome>> ImageOCRPage::prepareRun()
{
    if (!state_.imagePath) {
        return std::nullopt;
    }
    if (state_.languages.isEmpty()) {
        feedback_.warning(t("image_tools.ocr.select_language_warning", "Select at least one recognition language"));
        return std::nullopt;
    }
    clearResult();
    return ToolRunJob<ImageOcrOutcome>{.work = [page = QPointer<ImageOCRPage>(this), service = service_, settings = state_](ToolRunContext) {
        return recognize(page, service, settings);
    }};
}

QCoro::Task<ImageOcrOutcome> ImageOCRPage::recognize(QPointer<ImageOCRPage> page, std::shared_ptr<ImageOcrService> service,
                                                     ImageOcrPageState settings)
{
    try {
        std::shared_ptr<ImageOcrOperation> operation =
            service->recognizeFile(settings.detectOrientation, settings.enableLayoutAnalysis, settings.enableTableRecognition,
                                   settings.engine, *settings.imagePath, settings.languages);
        if (page) {
            page->operation_ = operation;
        }
        QCoro::Task<ImageOcrOutcome> waiting = operation->result();
        co_return co_await std::move(waiting);
    } catch (...) {
        co_return ImageOcrFailed{std::current_exception()};
    }
}

void ImageOCRPage::endRun(const ToolRunState<ImageOcrOutcome>& state)
{
    // A cancel stops the recognition; any other end is the recognition's own.
    if (state.status.phase == ToolRunPhase::cancelled) {
        releaseOperation();
    } else {
        operation_.reset();
    }
    const auto* completed = state.result ? std::get_if<ImageOcrCompleted>(&*state.result) : nullptr;
    if (state.status.phase == ToolRunPhase::done && completed) {
        const ImageOcrResult& result = completed->result;
        state_.result = result;
        state_.resultText = result.text;
        state_.confidence = result.confidence;
        state_.lineCount = result.lines.isEmpty() ? countImageOcrLines(result.text) : int(result.lines.size());
        state_.processingTimeMs = result.processingTimeMs;
    }
    rebuildContent();
    rebuildBottomBar();
    if (state.status.phase == ToolRunPhase::failed) {
        feedback_.error(state.status.failure);
    } else if (state.status.phase == ToolRunPhase::done && completed) {
        feedback_.success(tolvane::tr(QStringLiteral("image_tools.ocr.recognized_chars"), QStringLiteral("Recognized {count} characters"),
                                      {{QStringLiteral("count"), QString::number(completed->result.totalChars)}}),
                          {.title = t("image_tools.ocr.complete", "Recognition complete!")});
    }
}

void ImageOCRPage::releaseOperation()
{
    if (auto operation = std::exchange(operation_, nullptr)) {
        operation->cancel();
    }
}

void ImageOCRPage::copyText()
{
    if (!state_.resultText) {
        return;
    }
    QGuiApplication::clipboard()->setText(*state_.resultText);
    feedback_.info(t("image_tools.qrcode.feedback.copied", "Copied to clipboard"));
}

QCoro::Task<void> ImageOCRPage::selectOutputDir()
{
    return pickFolderInto(picker_, this, [this](const QString& folder) {
        state_.customOutputDir = folder;
        syncSettings();
    });
}

QCoro::Task<void> ImageOCRPage::exportText()
{
    if (!state_.resultText || !state_.imagePath) {
        co_return;
    }
    QPointer<ImageOCRPage> self(this);
    if (state_.exportLocation == QLatin1String("custom")) {
        QCoro::Task<void> choosing = selectOutputDir();
        co_await std::move(choosing);
        if (!self || !self->state_.resultText || !self->state_.imagePath) {
            co_return;
        }
    }
    const QString folder = imageOcrOutputDirectory(state_.customOutputDir, *state_.imagePath, state_.exportLocation);
    state_.customOutputDir = folder;
    syncSettings();
    if (folder.isEmpty()) {
        co_return;
    }
    const bool json = state_.outputFormat == QLatin1String("json");
    const QString path = LiteOutputFileTarget::fromInput(*state_.imagePath, folder, QStringLiteral("_ocr"),
                                                         json ? QStringLiteral("json") : QStringLiteral("txt"))
                             .expectedPath();
    const QString content = formatImageOcrExportContent(state_.outputFormat, *state_.resultText, state_.result);
    std::optional<QString> written;
    QString failure;
    try {
        QCoro::Task<QString> writing = runOnWorker([path, content] { return SafeOutputFile::writeString(path, content); });
        written = co_await std::move(writing);
    } catch (...) {
        failure = publicErrorMessage(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    if (written) {
        feedback_.success(tolvane::tr(QStringLiteral("image_tools.ocr.exported_to"), QStringLiteral("Exported to: {path}"),
                                      {{QStringLiteral("path"), *written}}),
                          {.title = t("image_tools.ocr.export_complete", "OCR result exported")});
    } else {
        feedback_.error(tolvane::tr(QStringLiteral("image_tools.ocr.export_failed"), QStringLiteral("Export failed: {error}"),
                                    {{QStringLiteral("error"), failure}}));
    }
}

void ImageOCRPage::rebuildBottomBar()
{
    if (!state_.imagePath || state_.resultText) {
        layout_->setBottomBar(nullptr);
        return;
    }
    ToolRunBar::Docked bar{.key = QStringLiteral("image_ocr_actions"), .run = run_};
    if (isProcessing()) {
        bar.secondaryLabel = run_->texts().cancel;
        bar.onSecondaryPressed = [this] { cancelOCR(); };
    }
    auto* widget = new ToolRunBar(bar);
    if (widget->secondaryButton()) {
        widget->secondaryButton()->setObjectName(QStringLiteral("image_ocr_cancel"));
    }
    layout_->setBottomBar(widget);
}

}  // namespace tolvane
