/*
 * Describes the OCR tool to the one-file page base as a set of texts and callbacks, and keeps the
 * settings and the newest result together in `state_`. Taking a file clears the old result and
 * loads a preview; `call()` hands out a coroutine that works on its own copy of the settings and
 * answers with the recognized result as the reply's detail. Once the run is done, `sync()` has
 * `takeResult()` copy that detail into `state_`, where copying and exporting read it. The setters
 * write `state_` and then ask for a refresh.
 */
#include "features/image_tools/presentation/pages/image_ocr_page/image_ocr_page.h"

#include "features/image_tools/presentation/pages/run_common/image_tool_run.h"
#include "features/image_tools/presentation/pages/image_ocr_page/image_ocr_export.h"
#include "features/image_tools/presentation/pages/image_watermark/single_watermark_actions.h"
#include "features/image_tools/presentation/pages/local_tools/common/display_image.h"
#include "features/image_tools/presentation/pages/local_tools/common/one_image_body.h"
#include "core/platform/file_picker/file_picker.h"
#include "features/image_tools/presentation/widgets/kit_style.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/file/output/output_name.h"
#include "core/file/output/safe_output_file.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/services/channel_provider.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/width_form.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ImageOCR"));
    return log;
}

// Rethrows the stored exception to sort it by type, so `failure` must not be null: rethrowing a
// null pointer is undefined. The specific handler has to stay before the catch-all.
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

// The formats the page takes from the picker and from a drop.
const ImageFormats& acceptedFormats()
{
    // Static because `tool()` passes its address on as `formats`; a local object would leave that
    // pointer dangling.
    static const ImageFormats formats{{"JPG", "PNG", "WebP", "GIF", "BMP", "TIFF"}};
    return formats;
}

}  // namespace

QStringList ImageOCRPage::acceptedExtensions()
{
    return acceptedFormats().extensions();
}

// The service is read from the scope once here; each recognition then shares ownership of it
// through a copied pointer.
ImageOCRPage::ImageOCRPage(ProviderContainer& scope, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                           std::function<void()> onBack, QWidget* parent)
    : OneFileToolPage(feedback, std::move(picker), parent), scope_(scope), service_(scope.read(imageOcrServiceProvider)),
      source_(this, feedback)
{
    form_ = new WidthForm(this, {kit::kCompactWidth, kit::kMediumWidth});
    declare(tool(std::move(onBack)));
    form_->follow(this, [this](int) { arrangeContent(); });
}

ImageOCRPage::~ImageOCRPage() = default;

// The callbacks capture `this`, so the returned description must not be used after the page is
// gone.
OneFileTool ImageOCRPage::tool(std::function<void()> onBack)
{
    return {.key = kKey.toString(),
            .extensions = acceptedExtensions(),
            .frame = oneImageFrame({.title = t("image_tools.ocr.title", "OCR text recognition"),
                                    .subtitle = t("image_tools.ocr.subtitle", "Extract text from images"),
                                    .glyph = QStringLiteral("document_scanner"),
                                    .onBack = std::move(onBack)}),
            .body = oneImageBody({.chooseText = t("image_tools.ocr.select_image", "Select image to recognize"),
                                  .inputGlyph = QStringLiteral("document_scanner"),
                                  .formats = &acceptedFormats(),
                                  .chooseHint = t("image_tools.ocr.supported_formats", "Supports multiple image formats and auto-detects text"),
                                  .inputKey = QStringLiteral("image_ocr_drop_zone"),
                                  .onDrop = [this](const QStringList& paths) { launchGuarded(handleDroppedFiles(paths)); },
                                  .inputMargins = {16, 16, 16, 16},
                                  .workMargins = {16, 16, 16, 16},
                                  .fillWork = [this](QVBoxLayout* column) { fillWork(column); },
                                  .forgetWork = [this] { forgetWork(); },
                                  .panel = [this] { return buildSettingsPanel(); },
                                  .update = [this] { sync(); },
                                  // A run veils the picture and offers the cancel beside the start.
                                  .runBar = {.key = QStringLiteral("image_ocr_actions"),
                                             .secondaryKey = QStringLiteral("image_ocr_cancel"),
                                             .secondaryWhileBusy = true},
                                  .givesUp = false}),
            .runTexts = {.start = t("image_tools.ocr.start_recognize", "Start recognition"),
                         .busy = t("image_tools.ocr.recognizing", "Recognizing..."),
                         .glyph = QStringLiteral("text_snippet"),
                         .cancel = t("common.cancel", "取消")},
            .taken = [this](const QString& path) {
                // An old result must not stand beside the new picture, so it goes before the
                // preview starts loading.
                clearResult();
                loadPreview(path);
            },
            .cleared = [this] {
                source_.drop();
                clearResult();
                preview_ = {};
            },
            .call = [this](const QString&) { return call(); },
            .failureText = [](const QString& reason) {
                // The reason replaces {error} in the translated text.
                return t("image_tools.ocr.failed", "OCR recognition failed: {error}", {{QStringLiteral("error"), reason}});
            },
            .end = {.successFeedback = [](const OneFileReply& reply) {
                        // The facts fill the placeholders: a "count" of 128 gives "Recognized 128
                        // characters". A successful reply without facts gives an empty message
                        // instead of one with an unfilled {count}.
                        return reply.facts.isEmpty() ? QString()
                                                     : t("image_tools.ocr.recognized_chars", "Recognized {count} characters", reply.facts);
                    },
                    .successTitle = [](const OneFileReply&) { return t("image_tools.ocr.complete", "Recognition complete!"); },
                    .failureAsFeedback = true}};
}

void ImageOCRPage::sync()
{
    // The result is taken before the bar is set below, since the bar's visibility depends on
    // `resultText`. Further updates after the same run copy the same reply again and leave the
    // same values.
    if (run().status().phase == ToolRunPhase::done) {
        takeResult();
    }
    showModelCard();
    // The start and its cancel, while there is no result to read.
    if (QWidget* bar = frame()->bottomBar()) {
        bar->setVisible(!state_.resultText);
    }
}

std::optional<QString> ImageOCRPage::imageName() const
{
    return chosenFile() ? std::optional<QString>(pickedImageAt(*chosenFile()).name) : std::nullopt;
}

bool ImageOCRPage::usesBuiltinEngine() const
{
    // "auto" counts as built-in too, so choosing it brings the same limits in `setEngine()`.
    return state_.engine == QLatin1String("builtin") || state_.engine == QLatin1String("auto");
}

double ImageOCRPage::compactPanelHeight(double availableHeight)
{
    // An unbounded height counts as 760 and gives 372. A height of 600 gives 292; 500 would give
    // 242 and is raised to 280, and from 1004 on the result stays at 494.
    const double height = availableHeight >= QWIDGETSIZE_MAX ? 760 : availableHeight;
    return std::clamp((height - 16) / 2, 280.0, 494.0);
}

// Confidence, line count and time keep their last values, so they mean something only while
// `resultText` is set.
void ImageOCRPage::clearResult()
{
    state_.resultText.reset();
    state_.result.reset();
}

void ImageOCRPage::reselect()
{
    // Stopped first: a busy page keeps its image.
    launchGuarded(cancelRun());
    clearFile();
}

// A picture that cannot be shown says so, and the file stays: the recognition may read what the
// preview cannot.
void ImageOCRPage::loadPreview(const QString& path)
{
    // Emptied at once, so the previous picture is not shown as the new one while it loads.
    preview_ = {};
    previewFailed_ = false;
    launchGuarded(source_.load(path, [this](const std::optional<DisplayImage>& shown) {
        // No decoded image and an empty preview copy both end as a null `preview_`. The flag tells
        // this failure from a picture that is still loading, which is null as well.
        preview_ = shown ? editorPreviewOf(shown->image) : QImage();
        previewFailed_ = preview_.isNull();
        refresh();
    }));
}

QCoro::Task<void> ImageOCRPage::handleDroppedFiles(QStringList paths)
{
    return selectFirstImage(*this, std::move(paths), t("image_tools.qrcode.feedback.no_supported_image", "No supported image files found"),
                            acceptedFormats());
}

void ImageOCRPage::setEngine(const QString& engine)
{
    state_.engine = engine;
    // Drops what the built-in engine does not offer, and switching back to another engine does not
    // restore it. With "zh" and "ko" chosen, "zh" remains; with "ko" alone the list becomes empty,
    // and `call()` then refuses to start until a language is chosen.
    if (usesBuiltinEngine()) {
        state_.enableLayoutAnalysis = false;
        state_.enableTableRecognition = false;
        state_.languages.removeAll(QStringLiteral("ko"));
    }
    refresh();
}

void ImageOCRPage::toggleLanguage(const QString& code, bool selected)
{
    // Selecting a code twice adds it once, and the list keeps the order of selection. Deselecting
    // may empty the list; that is caught when a run starts, not here.
    if (selected && !state_.languages.contains(code)) {
        state_.languages.append(code);
    } else if (!selected) {
        state_.languages.removeAll(code);
    }
    refresh();
}

// Takes effect with the next recognition, as one already started works on its copy of the state.
void ImageOCRPage::setDetectOrientation(bool on)
{
    state_.detectOrientation = on;
    refresh();
}

void ImageOCRPage::setLayoutAnalysis(bool on)
{
    state_.enableLayoutAnalysis = on;
    refresh();
}

void ImageOCRPage::setTableRecognition(bool on)
{
    state_.enableTableRecognition = on;
    refresh();
}

// Concerns the export alone, so a result already shown can be exported in either format without a
// new run. A value other than "json" exports plain text.
void ImageOCRPage::setOutputFormat(const QString& format)
{
    state_.outputFormat = format;
    refresh();
}

// With "custom", `exportText()` asks for the folder at each export; the choice itself opens no
// dialog.
void ImageOCRPage::setExportLocation(const QString& location)
{
    state_.exportLocation = location;
    refresh();
}

std::optional<OneFileCall> ImageOCRPage::call()
{
    // Checked before `clearResult()`, so a refused start leaves the result on the page.
    if (state_.languages.isEmpty()) {
        feedback().warning(t("image_tools.ocr.select_language_warning", "Select at least one recognition language"));
        return std::nullopt;
    }
    // Cleared before the state is copied below, so the copy carries no old result along with the
    // settings.
    clearResult();
    // A failure on the way comes back as the reply, never thrown; what was found is its detail.
    return [service = service_, settings = state_](QString input, ToolRunContext run) -> QCoro::Task<OneFileReply> {
        // The captures belong to the closure, not to the coroutine's frame. They are read before
        // the first `co_await`, and what is needed afterwards is held in locals; keep it so when
        // adding code below.
        std::exception_ptr failure;
        try {
            std::shared_ptr<ImageOcrOperation> operation =
                service->recognizeFile(settings.detectOrientation, settings.enableLayoutAnalysis, settings.enableTableRecognition,
                                       settings.engine, input, settings.languages);
            // A cancel, or the page going, stops the recognition.
            const ToolRunCancelWatch watch = run.whenCancelled([operation] { operation->cancel(); });
            // The watch above is a named local so that it lives across this wait; as a temporary
            // it would be destroyed at the end of its own statement.
            QCoro::Task<ImageOcrOutcome> waiting = operation->result();
            const ImageOcrOutcome outcome = co_await std::move(waiting);
            // `completed` points into `outcome`, which therefore has to stay a local until the
            // reply is built.
            if (const auto* completed = std::get_if<ImageOcrCompleted>(&outcome)) {
                co_return OneFileReply{.success = true,
                                       .facts = {{QStringLiteral("count"), QString::number(completed->result.totalChars)}},
                                       .detail = completed->result};
            }
            if (const auto* failed = std::get_if<ImageOcrFailed>(&outcome)) {
                failure = failed->failure;
            }
        } catch (...) {
            failure = std::current_exception();
        }
        // Reached without a failure when the outcome is neither completed nor failed. The reply
        // then has no facts and no detail, so the message is empty and `takeResult()` changes
        // nothing.
        if (!failure) {
            co_return OneFileReply{.success = true};
        }
        logger().w(QStringLiteral("图片 OCR 识别失败: ") + failureText(failure));
        co_return OneFileReply{.error = failureText(failure)};
    };
}

void ImageOCRPage::takeResult()
{
    const std::optional<OneFileReply>& reply = run().result();
    // The pointer form of `any_cast` gives null instead of throwing when the detail is empty or of
    // another type, so a reply without a result leaves the state as it is.
    const auto* found = reply ? std::any_cast<ImageOcrResult>(&reply->detail) : nullptr;
    if (!found) {
        return;
    }
    const ImageOcrResult& result = *found;
    state_.result = result;
    state_.resultText = result.text;
    state_.confidence = result.confidence;
    // The result's own lines win when there are some; otherwise the non-blank lines of its text
    // are counted.
    state_.lineCount = result.lines.isEmpty() ? countImageOcrLines(result.text) : int(result.lines.size());
    state_.processingTimeMs = result.processingTimeMs;
}

void ImageOCRPage::copyText()
{
    // An empty text is still a result and is copied; only a missing one returns here.
    if (!state_.resultText) {
        return;
    }
    QGuiApplication::clipboard()->setText(*state_.resultText);
    feedback().info(t("image_tools.qrcode.feedback.copied", "Copied to clipboard"));
}

QCoro::Task<void> ImageOCRPage::selectOutputDir()
{
    // The task itself carries no folder: the callback puts it into the state, where `exportText()`
    // reads it after waiting.
    return pickFolderInto(picker(), this, [this](const QString& folder) {
        state_.customOutputDir = folder;
        refresh();
    });
}

QCoro::Task<void> ImageOCRPage::exportText()
{
    if (!state_.resultText || !chosenFile()) {
        co_return;
    }
    // The page can be destroyed during either wait below, so `self` is checked after each of them
    // before a member is touched.
    QPointer<ImageOCRPage> self(this);
    if (state_.exportLocation == QLatin1String("custom")) {
        QCoro::Task<void> choosing = selectOutputDir();
        co_await std::move(choosing);
        // The result or the file may also have been given up while the folder was being chosen,
        // and both are dereferenced below.
        if (!self || !self->state_.resultText || !self->chosenFile()) {
            co_return;
        }
    }
    const QString folder = imageOcrOutputDirectory(state_.customOutputDir, *chosenFile(), state_.exportLocation);
    state_.customOutputDir = folder;
    refresh();
    // No folder is known, for instance when "custom" was never given one: the export ends without
    // a message.
    if (folder.isEmpty()) {
        co_return;
    }
    const bool json = state_.outputFormat == QLatin1String("json");
    const QString path = LiteOutputFileTarget::fromInput(*chosenFile(), folder, QStringLiteral("_ocr"),
                                                         json ? QStringLiteral("json") : QStringLiteral("txt"))
                             .expectedPath();
    // Built here, before the worker starts; the worker's lambda holds copies of path and content
    // and reads nothing of the page.
    const QString content = formatImageOcrExportContent(state_.outputFormat, *state_.resultText, state_.result);
    std::optional<QString> written;
    QString failure;
    try {
        QCoro::Task<QString> writing = runOnWorker([path, content] { return SafeOutputFile::writeString(path, content); });
        written = co_await std::move(writing);
    } catch (...) {
        // Kept as text and reported further down, because `feedback()` belongs to the page and
        // needs the check of `self` first.
        failure = publicErrorMessage(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    // The message names the path the write returned, not the expected one it was given.
    if (written) {
        feedback().success(t("image_tools.ocr.exported_to", "Exported to: {path}", {{QStringLiteral("path"), *written}}),
                          {.title = t("image_tools.ocr.export_complete", "OCR result exported")});
    } else {
        feedback().error(t("image_tools.ocr.export_failed", "Export failed: {error}", {{QStringLiteral("error"), failure}}));
    }
}

}  // namespace tolvane
