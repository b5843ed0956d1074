/*
 * Holds the state of the images-to-PDF page and the actions that change it; the views are built
 * and refreshed by the show and build methods. Picked or dropped paths go through addFiles into
 * images_, and cards follow for the first carded_ of them, so carded_ must not exceed the size of
 * the list. Removing, clearing and reordering change images_ first and then call showImages. A run
 * starts in prepareRun, which copies the page's inputs into a job that writes the PDF without
 * reading the page again.
 */
#include "features/document_tools/presentation/pages/images_to_pdf/images_to_pdf_page.h"

#include "features/document_tools/presentation/pages/pdf_merge/pdf_merge_rules.h"
#include "features/document_tools/services/pdf/pdf_post_processing.h"
#include "core/i18n/tr_literal.h"

#include "core/platform/file_picker/file_picker.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/heap_after_release.h"
#include "core/picture/picture_decoders.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/width_form.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/tool_page/reorderable_card_list.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>

#include <numeric>

namespace tolvane {

ImagesToPdfPage::ImagesToPdfPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                 std::function<void()> onBack, QWidget* parent)
    : QWidget(parent),
      feedback_(feedback),
      picker_(std::move(picker)),
      onBack_(std::move(onBack))
{
    setObjectName(QStringLiteral("images_to_pdf_page"));
    // Its settings panel holds it, shown only while images are listed.
    outputName_ = new QLineEdit(QStringLiteral("images"));
    outputName_->setObjectName(MCPDebugKeys::documentToolField(QStringLiteral("images_to_pdf"), QStringLiteral("output_name")));
    // A width of 0, before the page is laid out, counts as wide: 0 gives 1, 599 gives 0 and 600
    // gives 1.
    form_ = new WidthForm(this, [](const QWidget& page) { return page.width() > 0 && page.width() < 600 ? 0 : 1; });
    // The frame stays as it is at the end: its bar, which follows the run, keeps the focus it had.
    run_ = new ToolRun<PdfWritten>(
        pdfIntoFolderSpec(feedback_,
                          {.run = {.start = t("document_tools.generate_pdf", "生成 PDF"),
                                   .busy = t("document_tools.converting", "转换中..."),
                                   .glyph = QStringLiteral("picture_as_pdf"),
                                   .busyGlyph = QStringLiteral("hourglass_top")},
                           .failed = {"document_tools.convert_failed", "转换失败：{error}"},
                           .thrown = {"document_tools.error_occurred", "发生错误: {error}"},
                           .written = {"document_tools.pdf_created_success_with_file", "PDF 创建成功，共 {count} 页：{file}"}},
                          [this] { return prepareRun(); }, [] {}),
        this);
    // The order matters: the views built here use outputName_, form_ and run_, and showImages
    // needs the cards and labels that buildFrame creates.
    buildFrame();
    showImages();
}

QCoro::Task<void> ImagesToPdfPage::selectFiles()
{
    // The page can be closed while the picker is open; the guarded pointer is then null and the
    // paths are dropped.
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
        if (!info.isFile() || !isSupportedImagePath(path)) {
            ++skipped;
            continue;
        }
        // The size is read once, here, and the total adds up these stored values without going
        // back to the disk.
        accepted.append({info.fileName(), path, info.size()});
    }
    if (skipped > 0) {
        feedback_.warning(t("document_tools.images_skipped_unsupported_lite",
                            "已跳过 {count} 个不支持的图片文件，Lite 仅支持 PNG、JPG、JPEG",
                            {{QStringLiteral("count"), QString::number(skipped)}}));
    }
    if (!accepted.isEmpty()) {
        images_.append(accepted);
        showNextCards();
    }
}

void ImagesToPdfPage::removeFile(int index)
{
    if (removeEntryAt(images_, index)) {
        // carded_ counts the leading images that have cards, so it drops only for a removal among
        // them. With 48 of 100 carded, removing index 10 leaves 47, while removing index 60 leaves
        // 48.
        carded_ -= index < carded_ ? 1 : 0;
        showImages();
    }
}

void ImagesToPdfPage::clearFiles()
{
    // Emptied to no room: clear() keeps room for the thousands of images a long list held.
    images_ = {};
    // Reset before showImages, which shows the first carded_ images. A share of cards still
    // waiting for its turn then finds nothing left to add.
    carded_ = 0;
    showImages();
    // The squares of a long list still queued on the picture decoders let go of what they hold
    // as their turns come, after the give-back the cleared list asked for: asked again behind them.
    launchGuarded(this, runOnWorker(pictureDecoders(), [] {}), [] { giveBackAfterRelease(); });
}

void ImagesToPdfPage::onReorder(int from, int to)
{
    // The list holds cards for the leading images alone, so a move it reports stays among them and
    // carded_ remains right.
    reorderEntries(images_, from, to);
    showImages();
}

QString ImagesToPdfPage::totalSizeFormatted() const
{
    // The sum takes the type of its start value, so it starts as qint64: a plain 0 would add in
    // int and overflow past 2 GB.
    return formatImagesSize(std::accumulate(images_.begin(), images_.end(), qint64(0),
                                            [](qint64 total, const ImageFile& image) { return total + image.size; }));
}

QCoro::Task<void> ImagesToPdfPage::selectOutputDirectory()
{
    return pickFolderInto(picker_, this, [this](const QString& folder) {
        outputDirectory_ = folder;
        showOutputDirectory();
    });
}

void ImagesToPdfPage::clearOutputDirectory()
{
    outputDirectory_.reset();
    showOutputDirectory();
}

void ImagesToPdfPage::setPageSize(PdfImagePageSize size)
{
    pageSize_ = size;
    // Moving the box to another entry signals back into this method, which then sets the index it
    // already has; that emits nothing, so the round ends. The entry is found by the int stored as
    // its data.
    pageSizes_->setCurrentIndex(pageSizes_->findData(int(size)));
}

void ImagesToPdfPage::setFitToPage(bool fit)
{
    fitToPage_ = fit;
    fit_->setChecked(fit);
}

void ImagesToPdfPage::setOutputName(const QString& name)
{
    outputName_->setText(name);
}

std::optional<ToolRunJob<PdfWritten>> ImagesToPdfPage::prepareRun()
{
    // No job means no run, so startConvert returns false for an empty list.
    if (images_.isEmpty()) {
        return std::nullopt;
    }
    // What the PDF needs of the page is read now: edits during the run belong to the next one.
    QStringList paths;
    for (const ImageFile& image : images_) {
        paths.append(image.path);
    }
    // Stores the folder handed back for the run, so the page shows it and passes it along at the
    // next start.
    const auto keep = [this](const QString& folder) {
        outputDirectory_ = folder;
        showOutputDirectory();
    };
    // The job captures copies and not the page. A lambda coroutine's captures stay in the closure
    // rather than in its frame, so the count and the output path are made locals before the wait,
    // and what follows it reads locals alone.
    return pdfIntoFolderJob(
        picker_, this, outputDirectory_, keep,
        [paths, typed = outputName_->text(), fit = fitToPage_, size = pageSize_](ToolRunContext run) -> QCoro::Task<PdfWritten> {
            // The file name is worked out when the job runs, since it depends on the chosen folder
            // as well as on the typed name.
            const QString output = QDir(run.chosen()).filePath(imagesPdfFileName(typed, run.chosen()));
            // One page is expected for each path, a repeated path included; the number travels
            // with the result.
            const int expectedPages = int(paths.size());
            auto building = PdfPostProcessing::imagesToPdf(fit, paths, output, size);
            const PdfResult result = co_await std::move(building);
            co_return PdfWritten{result, expectedPages, output};
        });
}

}  // namespace tolvane
