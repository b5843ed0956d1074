/*
 * Keeps an ordered list of images and turns it into one PDF in a chosen folder. Picked paths pass
 * through addFiles(), which filters them into images_; changes to that list or to the output
 * folder are followed by rebuild(), which replaces the whole frame. startConvert() packs the
 * page's part of the work into callbacks and hands them to runPdfIntoFolder(), with converting_
 * barring a second start. The name field outlives the frames, so its text is read straight from
 * the widget when the output path is built.
 */
#include "features/document_tools/presentation/pages/images_to_pdf_page.h"

#include "features/document_tools/presentation/pages/common/pdf_folder_run.h"
#include "features/document_tools/presentation/pages/pdf_merge/pdf_merge_rules.h"
#include "features/document_tools/services/pdf/pdf_post_processing.h"
#include "core/i18n/tr_literal.h"

#include "core/platform/file_picker/file_picker.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/width_form.h"
#include "core/widgets/clear_layout.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ImagesToPdfPage"));
    return log;
}

}  // namespace

ImagesToPdfPage::ImagesToPdfPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                 std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), feedback_(feedback), picker_(std::move(picker)), onBack_(std::move(onBack))
{
    setObjectName(QStringLiteral("images_to_pdf_page"));
    host_ = columnLayout(this, {0, 0, 0, 0});
    outputName_ = new QLineEdit(QStringLiteral("images"), this);
    outputName_->setObjectName(MCPDebugKeys::documentToolField(QStringLiteral("images_to_pdf"), QStringLiteral("output_name")));
    // Widths 1 to 599 give form 0, and 600 or more gives 1. A width of 0, before the page has been
    // laid out, also counts as 1.
    form_ = new WidthForm(this, [](const QWidget& page) { return page.width() > 0 && page.width() < 600 ? 0 : 1; });
    // Comes last because rebuild() uses both host_ and outputName_.
    rebuild();
}

QCoro::Task<void> ImagesToPdfPage::selectFiles()
{
    // The page may be destroyed while the picker is open; the QPointer then turns null and the
    // picked paths are dropped. An empty list, as after a cancelled pick, changes nothing.
    QPointer<ImagesToPdfPage> self(this);
    auto picking = picker_->pickFiles({QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg")}, true, this);
    const QStringList paths = co_await std::move(picking);
    if (self && !paths.isEmpty()) {
        addFiles(paths);
    }
}

void ImagesToPdfPage::addFiles(const QStringList& paths)
{
    QList<ImageFile> accepted;
    int skipped = 0;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        // Folders and missing paths fail isFile() and are counted with the unsupported types. Of
        // five paths with one folder and one GIF, three are added and the warning says 2. A path
        // already in the list is not filtered out, so it is added again.
        if (!info.isFile() || !isSupportedImagePath(path)) {
            ++skipped;
            continue;
        }
        accepted.append({info.fileName(), path, info.size()});
    }
    if (skipped > 0) {
        feedback_.warning(t("document_tools.images_skipped_unsupported_lite",
                            "已跳过 {count} 个不支持的图片文件，Lite 仅支持 PNG、JPG、JPEG",
                            {{QStringLiteral("count"), QString::number(skipped)}}));
    }
    if (!accepted.isEmpty()) {
        images_.append(accepted);
        rebuild();
    }
}

void ImagesToPdfPage::removeFile(int index)
{
    // An index that removes nothing leaves the frame as it is.
    if (removeEntryAt(images_, index)) {
        rebuild();
    }
}

void ImagesToPdfPage::clearFiles()
{
    images_.clear();
    rebuild();
}

void ImagesToPdfPage::onReorder(int from, int to)
{
    reorderEntries(images_, from, to);
    rebuild();
}

QString ImagesToPdfPage::totalSizeFormatted() const
{
    // Adds the sizes stored when the images were added, so a file changed on disk since then does
    // not alter the total.
    qint64 total = 0;
    for (const ImageFile& image : images_) {
        total += image.size;
    }
    return formatImagesSize(total);
}

QCoro::Task<void> ImagesToPdfPage::selectOutputDirectory()
{
    // Hands back the helper's task without awaiting it, so the caller must await or keep it. The
    // callback stores the folder before the rebuild, which lets the new frame show it.
    return pickFolderInto(picker_, this, [this](const QString& folder) {
        outputDirectory_ = folder;
        rebuild();
    });
}

void ImagesToPdfPage::clearOutputDirectory()
{
    outputDirectory_.reset();
    rebuild();
}

void ImagesToPdfPage::setPageSize(PdfImagePageSize size)
{
    pageSize_ = size;
}

void ImagesToPdfPage::setFitToPage(bool fit)
{
    fitToPage_ = fit;
}

void ImagesToPdfPage::setOutputName(const QString& name)
{
    outputName_->setText(name);
}

QCoro::Task<void> ImagesToPdfPage::startConvert()
{
    // converting_ follows the setBusy callback below, so a second start during a running
    // conversion ends here.
    if (images_.isEmpty() || converting_) {
        co_return;
    }
    PdfFolderRun run;
    run.setBusy = [this](bool busy) {
        converting_ = busy;
        rebuild();
    };
    run.make = [this](QString folder) -> QCoro::Task<PdfFolderRunOutcome> {
        // Paths, name, fit and page size are all read before the co_await, so later edits to the
        // page do not reach a build under way. The paths go in list order.
        QStringList paths;
        for (const ImageFile& image : images_) {
            paths.append(image.path);
        }
        const QString output = QDir(folder).filePath(imagesPdfFileName(outputName_->text(), folder));
        auto building = PdfPostProcessing::imagesToPdf(fitToPage_, paths, output, pageSize_);
        const PdfResult result = co_await std::move(building);
        co_return PdfFolderRunOutcome{result, int(paths.size()), output};
    };
    run.report = [this](const PdfFolderRunOutcome& outcome) {
        const PdfResult& result = outcome.result;
        if (result.success) {
            // When the result lacks a count or path, the number of images and the requested path
            // stand in: four images without a reported count read as 4 pages.
            feedback_.success(t("document_tools.pdf_created_success_with_file", "PDF 创建成功，共 {count} 页：{file}",
                                {{QStringLiteral("count"), QString::number(result.count.value_or(outcome.expectedPages))},
                                 {QStringLiteral("file"), QFileInfo(result.outputPath.value_or(outcome.wishedPath)).fileName()}}));
        } else {
            feedback_.error(t("document_tools.convert_failed", "转换失败：{error}",
                              {{QStringLiteral("error"), result.error.value_or(QString())}}));
        }
    };
    run.failureMessage = [] {
        // std::current_exception() is set only while an exception is being handled, so this
        // callback has to be called from within a catch block. The log gets the exception, the
        // user the public wording.
        logger().e(QStringLiteral("图片转 PDF 失败"), {.error = LogError(std::current_exception())});
        return publicErrorMessage(std::current_exception());
    };
    run.reportFailure = [this](const QString& message) {
        feedback_.error(t("document_tools.error_occurred", "发生错误: {error}", {{QStringLiteral("error"), message}}));
    };
    // make is a coroutine lambda whose captured this lives in the lambda object, so that object
    // must outlast the task; moving run hands it over.
    auto running = runPdfIntoFolder(this, outputDirectory_, picker_, std::move(run));
    co_await std::move(running);
}

void ImagesToPdfPage::rebuild()
{
    // Survives the old frame, and stays the page's own (hidden until the new frame places it) for
    // as long as no frame shows it: the frame without images has no name field.
    outputName_->setParent(this);
    clearLayout(host_);
    host_->addWidget(buildFrame());
}

}  // namespace tolvane
