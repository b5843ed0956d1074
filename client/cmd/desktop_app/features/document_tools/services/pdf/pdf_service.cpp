/*
 * Splits, extracts, merges and renders PDFs, with the blocking work in the *Now functions and
 * coroutines that run them on a worker. A split parses its source once and lends it to one of
 * three helpers, which add written paths to `outputs` and problems to `warnings`; a part that
 * fails becomes a warning and the next one is still tried. A merge is all or nothing, because its
 * single output is written after every input has been opened and resolved. The coroutines that
 * report progress send it through postedToUi and await afterPostedProgress before returning their
 * result.
 */
#include "features/document_tools/services/pdf/pdf_service.h"
#include "features/document_tools/services/pdf/pdf_closing_queue.h"
#include "features/document_tools/services/pdf/pdf_sources_opening.h"

#include "features/document_tools/services/pdf/qpdf_document.h"
#include "features/document_tools/services/preview/pdf_thumbnail_renderer.h"

#include "core/async/run_on_worker.h"
#include "core/file/output/output_name.h"
#include "core/i18n/tr.h"
#include "core/utils/app_errors.h"

#include <QDir>
#include <QFileInfo>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    return pdfServiceLogger();
}

// The outcome of writing one extracted range.
struct PageRangeWrite {
    QString path;
    int extractedCount = 0;
    // Counts repeats too, so extractedCount plus the size of failedPages equals this number once
    // the write has succeeded.
    int requestedCount = 0;
    QList<int> failedPages;  // 1-based numbers of the indices outside the document

    bool hasWarnings() const { return !failedPages.isEmpty() || extractedCount != requestedCount; }
};

// Takes 0-based indices and writes them to one file in the order given, repeats included: {4, 4,
// 1} gives three pages. Indices outside the document are set aside, so with 10 pages {8, 12}
// writes one page and records page 13 as failed. When nothing is left it throws before any file is
// written.
PageRangeWrite extractPageRange(const QpdfDocument& source, const QList<int>& indices, const QString& wishedPath)
{
    logger().d(QStringLiteral("_extractPageRange: 页面索引=%1, 输出=%2").arg(listText(indices), wishedPath));
    const int count = source.pageCount();
    PageRangeWrite result;
    result.requestedCount = int(indices.size());
    std::vector<int> kept;
    for (const int index : indices) {
        if (index < 0 || index >= count) {
            result.failedPages.append(index + 1);
        } else {
            kept.push_back(index);
        }
    }
    if (kept.empty()) {
        throw shownError("document_tools.result.nothing_extracted", "没有成功提取任何页面");
    }
    const WrittenOutput written = writeOutput(wishedPath, source.writePages(kept));
    // Callers must report this path and not the wished one, because writeOutput decides where the
    // file ends up.
    result.path = written.path;
    result.extractedCount = int(kept.size());
    logger().d(QStringLiteral("范围保存成功: %1/%2 页, %3 字节")
                .arg(result.extractedCount)
                .arg(result.requestedCount)
                .arg(written.bytes));
    return result;
}

// Unlike extractPageRange it has no partial result: an index outside the document throws, and the
// caller turns that into a warning for the page.
QString extractSinglePage(const QpdfDocument& source, int index, const QString& wishedPath)
{
    logger().d(QStringLiteral("_extractSinglePage: 页面索引=%1, 输出=%2").arg(index).arg(wishedPath));
    const int count = source.pageCount();
    if (index < 0 || index >= count) {
        throw shownError("document_tools.result.page_index_out_of_range", "页面索引 {index} 超出范围 (0-{last})",
                         {{QStringLiteral("index"), index}, {QStringLiteral("last"), count - 1}});
    }
    const WrittenOutput written = writeOutput(wishedPath, source.writePages({index}));
    logger().d(QStringLiteral("页面 %1 保存成功: %2 字节").arg(index).arg(written.bytes));
    return written.path;
}

QString joinNumbers(const QList<int>& numbers)
{
    QStringList parts;
    for (const int number : numbers) {
        parts.append(QString::number(number));
    }
    return parts.join(QStringLiteral(", "));
}

// Keeps the ends as they were given, so a range entered as 5-2 is called "5-2" in the file name
// and in the messages, although its pages are written from 2 to 5.
QString rangeName(const PageRange& range)
{
    return QStringLiteral("%1-%2").arg(range.start).arg(range.end);
}

// Writes one file per range that has at least one page in the document. With 10 pages, the range
// 8-12 gives the indices 7, 8 and 9, a warning that 11 and 12 were skipped, and a file whose name
// still ends in "_8-12.pdf".
void splitByRange(const QpdfDocument& source, int count, const QString& stem, const QDir& directory,
                  const QList<PageRange>& ranges, const PdfProgress& onProgress, QStringList& outputs,
                  QStringList& warnings)
{
    for (int r = 0; r < ranges.size(); ++r) {
        const PageRange& range = ranges[r];
        const QString name = rangeName(range);
        logger().d(QStringLiteral("处理范围 %1: %2").arg(r + 1).arg(name));
        // The try block sits inside the loop so that a range that fails adds a warning and the
        // ranges after it are still written.
        try {
            QList<int> indices;
            QList<int> invalid;
            // Taking the smaller end first accepts reversed ranges; their pages come out in
            // ascending order. Page numbers are 1-based here and become 0-based when they are
            // stored.
            for (int page = std::min(range.start, range.end); page <= std::max(range.start, range.end); ++page) {
                if (page >= 1 && page <= count) {
                    indices.append(page - 1);
                } else {
                    invalid.append(page);
                }
            }
            if (indices.isEmpty()) {
                warnings.append(tr(QStringLiteral("document_tools.result.range_no_pages"),
                                   QStringLiteral("范围 {range} 没有有效页面"), {{QStringLiteral("range"), name}}));
            } else {
                if (!invalid.isEmpty()) {
                    warnings.append(
                        tr(QStringLiteral("document_tools.result.range_skipped_pages"),
                           QStringLiteral("范围 {range} 跳过无效页面：{pages}"),
                           {{QStringLiteral("range"), name}, {QStringLiteral("pages"), joinNumbers(invalid)}}));
                }
                const PageRangeWrite written = extractPageRange(
                    source, indices, directory.filePath(stem + QLatin1Char('_') + name + QStringLiteral(".pdf")));
                // Reached only after the write has returned, so `outputs` never names a file that
                // was not written.
                outputs.append(written.path);
                if (written.hasWarnings()) {
                    warnings.append(tr(QStringLiteral("document_tools.result.range_partly_written"),
                                       QStringLiteral("范围 {range} 仅成功 {done}/{wanted} 页"),
                                       {{QStringLiteral("range"), name},
                                        {QStringLiteral("done"), written.extractedCount},
                                        {QStringLiteral("wanted"), written.requestedCount}}));
                }
                logger().d(QStringLiteral("范围 %1 已保存: %2").arg(name, written.path));
            }
        } catch (...) {
            logFailure(logger(), QStringLiteral("处理范围 %1 失败").arg(name));
            warnings.append(tr(QStringLiteral("document_tools.result.range_failed"),
                               QStringLiteral("范围 {range} 失败：{reason}"),
                               {{QStringLiteral("range"), name}, {QStringLiteral("reason"), currentFailureText()}}));
        }
        // Outside the try block, so that failed and empty ranges count as finished too and the
        // last call reports the full number of ranges. The callback may be empty.
        if (onProgress) {
            onProgress(r + 1, int(ranges.size()));
        }
    }
}

// Cuts the document into consecutive runs of `pagesPerFile` pages, the last one possibly shorter:
// 10 pages at 4 per file give the indices 0-3, 4-7 and 8-9 as parts 1, 2 and 3. `pagesPerFile`
// must be at least 1, which splitNow checks beforehand; with 0 the loop would never advance.
void splitByPageCount(const QpdfDocument& source, int count, const QString& stem, const QDir& directory,
                      int pagesPerFile, const PdfProgress& onProgress, QStringList& outputs, QStringList& warnings)
{
    int part = 1;
    // The part number moves on even when a part fails, so the number in a file name always tells
    // which pages it holds.
    for (int start = 0; start < count; start += pagesPerFile, ++part) {
        const int end = std::min(start + pagesPerFile, count);
        logger().d(QStringLiteral("处理页面范围: %1 - %2").arg(start + 1).arg(end));
        try {
            QList<int> indices;
            for (int index = start; index < end; ++index) {
                indices.append(index);
            }
            const PageRangeWrite written = extractPageRange(
                source, indices, directory.filePath(stem + QStringLiteral("_part_%1.pdf").arg(part)));
            outputs.append(written.path);
            if (written.hasWarnings()) {
                warnings.append(tr(QStringLiteral("document_tools.result.part_partly_written"),
                                   QStringLiteral("第 {part} 份仅成功 {done}/{wanted} 页"),
                                   {{QStringLiteral("part"), part},
                                    {QStringLiteral("done"), written.extractedCount},
                                    {QStringLiteral("wanted"), written.requestedCount}}));
            }
            logger().d(QStringLiteral("部分 %1 已保存: %2").arg(part).arg(written.path));
        } catch (...) {
            logFailure(logger(), QStringLiteral("处理部分 %1 失败").arg(part));
            warnings.append(tr(QStringLiteral("document_tools.result.part_failed"),
                               QStringLiteral("第 {part} 份失败：{reason}"),
                               {{QStringLiteral("part"), part}, {QStringLiteral("reason"), currentFailureText()}}));
        }
        if (onProgress) {
            // Progress is counted in pages here and not in files: 10 pages at 4 per file report 4,
            // 8 and 10 of 10.
            onProgress(end, count);
        }
    }
}

// Names each file after its 1-based page number. A page that fails leaves a gap in the numbering
// and does not shift the names that follow.
void splitEveryPage(const QpdfDocument& source, int count, const QString& stem, const QDir& directory,
                    const PdfProgress& onProgress, QStringList& outputs, QStringList& warnings)
{
    for (int page = 1; page <= count; ++page) {
        logger().d(QStringLiteral("处理第 %1/%2 页").arg(page).arg(count));
        try {
            const QString path =
                extractSinglePage(source, page - 1, directory.filePath(stem + QStringLiteral("_page_%1.pdf").arg(page)));
            outputs.append(path);
            logger().d(QStringLiteral("页面 %1 已保存: %2").arg(page).arg(path));
        } catch (...) {
            logFailure(logger(), QStringLiteral("处理第 %1 页失败").arg(page));
            warnings.append(tr(QStringLiteral("document_tools.result.page_failed"),
                               QStringLiteral("第 {page} 页失败：{reason}"),
                               {{QStringLiteral("page"), page}, {QStringLiteral("reason"), currentFailureText()}}));
        }
        if (onProgress) {
            onProgress(page, count);
        }
    }
}

}  // namespace

PdfService& PdfService::instance()
{
    // A function-local static is created on the first call, and the language makes that
    // initialisation happen once even when several threads arrive together.
    static PdfService service;
    return service;
}

// Runs the checks that need the page count before it creates the output directory, so an
// unreadable or empty PDF leaves no folder behind. Succeeds as soon as one file was written; what
// went wrong with the others travels along as warnings.
PdfResult PdfService::splitNow(const QString& inputPath, PdfSplitMode mode, const PdfProgress& onProgress,
                               const QString& outputDirectory, int pagesPerFile,
                               const std::optional<QList<PageRange>>& ranges)
{
    try {
        logger().i(QStringLiteral("开始拆分 PDF: %1 -> %2 (模式: %3)").arg(inputPath, outputDirectory, toString(mode)));
        QByteArray bytes = readWholeFile(inputPath);
        // The size is logged before the bytes are moved into the document, since the array must
        // not be relied on afterwards.
        logger().d(QStringLiteral("PDF 文件大小: %1 字节").arg(bytes.size()));
        // One parse serves every part: qpdf copies pages out of a source without changing it.
        const QpdfDocument source(std::move(bytes), QFileInfo(inputPath).fileName());
        const int count = source.pageCount();
        logger().d(QStringLiteral("PDF 总页数: %1").arg(count));
        if (count == 0) {
            return PdfResult::fail(tr(QStringLiteral("document_tools.result.no_pages"), QStringLiteral("PDF 文件没有页面")));
        }
        // Only this mode reads `pagesPerFile`; the others ignore whatever value is passed.
        if (mode == PdfSplitMode::byPageCount && pagesPerFile < 1) {
            return PdfResult::fail(tr(QStringLiteral("document_tools.result.pages_per_file_positive"),
                                      QStringLiteral("每份页数必须大于 0")));
        }
        const QString stem = outputStemOf(inputPath);
        // Creates missing parent folders as well, and also succeeds when the directory already
        // exists.
        if (!QDir().mkpath(outputDirectory)) {
            throw shownError("document_tools.result.output_folder_failed_path", "无法创建输出目录: {path}",
                             {{QStringLiteral("path"), outputDirectory}});
        }
        logger().d(QStringLiteral("输出目录已创建: %1").arg(outputDirectory));
        const QDir directory(outputDirectory);
        QStringList outputs;
        QStringList warnings;
        switch (mode) {
        case PdfSplitMode::byRange:
            if (!ranges || ranges->isEmpty()) {
                return PdfResult::fail(
                    tr(QStringLiteral("document_tools.result.no_ranges"), QStringLiteral("未指定页面范围")));
            }
            splitByRange(source, count, stem, directory, *ranges, onProgress, outputs, warnings);
            break;
        case PdfSplitMode::byPageCount:
            splitByPageCount(source, count, stem, directory, pagesPerFile, onProgress, outputs, warnings);
            break;
        case PdfSplitMode::everyPage:
            splitEveryPage(source, count, stem, directory, onProgress, outputs, warnings);
            break;
        }
        // Nothing was written, so the warnings collected so far are the only explanation. The
        // first three go into the error text, which keeps it short when every page of a long
        // document failed.
        if (outputs.isEmpty()) {
            QString error = tr(QStringLiteral("document_tools.result.split_nothing"), QStringLiteral("没有成功拆分任何页面"));
            if (!warnings.isEmpty()) {
                error = tr(QStringLiteral("document_tools.result.split_nothing_because"),
                           QStringLiteral("没有成功拆分任何页面：{reasons}"),
                           {{QStringLiteral("reasons"),
                             warnings.mid(0, 3).join(
                                 tr(QStringLiteral("document_tools.result.reason_separator"), QStringLiteral("；")))}});
            }
            return PdfResult::fail(error);
        }
        logger().i(QStringLiteral("拆分完成，生成 %1 个文件，警告 %2 条").arg(outputs.size()).arg(warnings.size()));
        // The count is the number of files here, whereas extraction and merging report pages. With
        // several outputs there is a list of paths, and the single path and size stay empty.
        return PdfResult::ok(int(outputs.size()), std::nullopt, outputs, std::nullopt, warnings);
    } catch (...) {
        logFailure(logger(), QStringLiteral("拆分 PDF 失败"));
        return PdfResult::fail(tr(QStringLiteral("document_tools.result.split_failed"),
                                  QStringLiteral("拆分 PDF 失败: {reason}"),
                                  {{QStringLiteral("reason"), currentFailureText()}}));
    }
}

// Turns 1-based page numbers into 0-based indices, keeping order and repeats, and drops those
// outside the document. For a document of 5 pages, {3, 9, 3} writes page 3 twice, warns about page
// 9 and reports 2 pages extracted with 1 number ignored. It fails only when no number is valid or
// something throws.
PdfResult PdfService::extractPagesNow(const QString& inputPath, const QString& outputPath,
                                      const QList<int>& pageNumbers)
{
    try {
        logger().i(QStringLiteral("提取页面: %1 -> %2, 页码: %3").arg(inputPath, outputPath, listText(pageNumbers)));
        const QpdfDocument source(readWholeFile(inputPath), QFileInfo(inputPath).fileName());
        const int count = source.pageCount();
        logger().d(QStringLiteral("源文件总页数: %1").arg(count));
        QList<int> indices;
        QList<int> invalid;
        for (const int page : pageNumbers) {
            if (page >= 1 && page <= count) {
                indices.append(page - 1);
            } else {
                invalid.append(page);
                logger().w(QStringLiteral("页码 %1 超出范围 (1-%2)").arg(page).arg(count));
            }
        }
        if (indices.isEmpty()) {
            return PdfResult::fail(tr(QStringLiteral("document_tools.result.no_pages_to_extract"),
                                      QStringLiteral("没有有效的页码可提取")));
        }
        const PageRangeWrite written = extractPageRange(source, indices, outputPath);
        // PageRangeWrite does not carry the byte count, so the size is read back from the file
        // just written.
        const qint64 size = QFileInfo(written.path).size();
        QStringList warnings;
        if (!invalid.isEmpty()) {
            warnings.append(tr(QStringLiteral("document_tools.result.ignored_pages"),
                               QStringLiteral("忽略无效页码：{pages}"),
                               {{QStringLiteral("pages"), joinNumbers(invalid)}}));
        }
        if (written.hasWarnings()) {
            warnings.append(tr(QStringLiteral("document_tools.result.pages_not_extracted"),
                               QStringLiteral("部分页面提取失败：{pages}"),
                               {{QStringLiteral("pages"), joinNumbers(written.failedPages)}}));
        }
        QString summary = tr(QStringLiteral("document_tools.result.extracted"), QStringLiteral("成功提取 {count} 页"),
                             {{QStringLiteral("count"), indices.size()}});
        if (!invalid.isEmpty()) {
            summary = tr(QStringLiteral("document_tools.result.extracted_ignoring"),
                         QStringLiteral("成功提取 {count} 页，忽略了 {ignored} 个无效页码"),
                         {{QStringLiteral("count"), indices.size()}, {QStringLiteral("ignored"), invalid.size()}});
        }
        logger().i(QStringLiteral("提取完成: ") + summary);
        // The indices were already checked against the page count, so their number is also the
        // number of pages written, repeats included.
        return PdfResult::ok(int(indices.size()), written.path, std::nullopt, size, warnings);
    } catch (...) {
        logFailure(logger(), QStringLiteral("提取页面失败"));
        return PdfResult::fail(tr(QStringLiteral("document_tools.result.extract_failed"),
                                  QStringLiteral("提取页面失败: {reason}"),
                                  {{QStringLiteral("reason"), currentFailureText()}}));
    }
}

// Joins the chosen pages of each input in input order into one file. One input that cannot be
// opened or that yields no page fails the whole merge, and because the only write comes after the
// loop, no output exists at that point.
PdfResult PdfService::mergeInputsNow(const QList<PdfMergeInput>& inputs, const PdfProgress& onProgress,
                                     const QString& outputPath)
{
    logger().i(QStringLiteral("开始合并 PDF: %1 个文件 -> %2").arg(inputs.size()).arg(outputPath));
    if (inputs.isEmpty()) {
        logger().w(QStringLiteral("没有要合并的文件"));
        return PdfResult::fail(
            tr(QStringLiteral("document_tools.result.nothing_to_merge"), QStringLiteral("没有要合并的文件")));
    }
    try {
        // The sources stay open until the merged document is written: qpdf copies their pages lazily.
        std::vector<std::unique_ptr<QpdfDocument>> sources;
        // Holds plain pointers into `sources`. They stay valid while that vector grows, because it
        // moves the owning pointers and not the documents.
        std::vector<PdfPageSelection> selections;
        QStringList paths;
        for (const PdfMergeInput& input : inputs) {
            paths.append(input.path);
        }
        // Starts opening the files in the background. Declared last of these locals, it is
        // destroyed first when something throws, and its destructor waits for the files still
        // being opened.
        PdfSourcesOpening opening(paths);
        int total = 0;
        for (int i = 0; i < inputs.size(); ++i) {
            const PdfMergeInput& input = inputs[i];
            logger().d(QStringLiteral("处理文件: %1").arg(input.path));
            // Waits until this file is open and rethrows its failure if it could not be opened.
            // The document is moved out, so each index may be taken only once.
            sources.push_back(opening.take(i));
            // Resolved against this file's own page count, which is known only once the document
            // is open.
            const QList<int> indices = PageRange::resolveIndices(input.ranges, sources.back()->pageCount());
            if (indices.isEmpty()) {
                throw shownError("document_tools.result.file_no_valid_range", "{file} 没有有效的页面范围",
                                 {{QStringLiteral("file"), QFileInfo(input.path).fileName()}});
            }
            selections.push_back({sources.back().get(), std::vector<int>(indices.begin(), indices.end())});
            total += int(indices.size());
            // Progress covers opening and resolving the inputs, so it reaches the total before the
            // merged document is built and written.
            if (onProgress) {
                onProgress(i + 1, int(inputs.size()));
            }
        }
        // Returns the merged document together with its bytes, so that closing it can be put off
        // along with the sources.
        PdfConcatenation merged = QpdfDocument::concatenateKeepingOpen(selections);
        const WrittenOutput written = writeOutput(outputPath, merged.bytes);
        // The file is complete: the documents close after the result is handed back.
        sources.push_back(std::move(merged.document));
        // Reached only after a successful write; on an earlier exception the documents are closed
        // here in the function as the vector is destroyed. The pointers in `selections` must not
        // be used after this line.
        closeAfterTheWait(std::move(sources));
        logger().i(QStringLiteral("合并完成: %1 页, %2 字节").arg(total).arg(written.bytes));
        return PdfResult::ok(total, written.path, std::nullopt, written.bytes);
    } catch (...) {
        logFailure(logger(), QStringLiteral("合并 PDF 失败"));
        return PdfResult::fail(tr(QStringLiteral("document_tools.result.merge_failed"),
                                  QStringLiteral("合并 PDF 失败: {reason}"),
                                  {{QStringLiteral("reason"), currentFailureText()}}));
    }
}

// Has no PdfResult to carry a reason, so a failure goes to the log and the caller sees an empty
// list.
QList<QByteArray> PdfService::renderAllPagesNow(const QString& path, const PdfProgress& onProgress, int width)
{
    try {
        const PdfThumbnailRenderer renderer;
        return renderer.render(readWholeFile(path), onProgress, width);
    } catch (...) {
        logFailure(logger(), QStringLiteral("渲染所有页面失败"));
        return {};
    }
}

// The parameters are taken by value so that they live in the coroutine's own frame; references
// could dangle once it suspends and the caller moves on.
QCoro::Task<PdfResult> PdfService::split(QString inputPath, PdfSplitMode mode, PdfProgress onProgress,
                                         QString outputDirectory, int pagesPerFile,
                                         std::optional<QList<PageRange>> ranges) const
{
    // A temporary inside co_await is destroyed twice by GCC 12: name the task first.
    PdfProgress progress = postedToUi(std::move(onProgress));
    // The lambda copies everything it uses, so the worker shares no strings or lists by reference
    // with this coroutine.
    auto running = runOnWorker([=] { return splitNow(inputPath, mode, progress, outputDirectory, pagesPerFile, ranges); });
    PdfResult result = co_await std::move(running);
    // Awaited after the work is finished, so that progress calls still queued for the UI are
    // delivered before the caller gets the result and do not arrive after it.
    co_await afterPostedProgress();
    co_return result;
}

QCoro::Task<PdfResult> PdfService::extractPages(QString inputPath, QString outputPath, QList<int> pageNumbers) const
{
    // Extraction reports no progress, so there is nothing posted to wait for once the worker is
    // done.
    auto running = runOnWorker([=] { return extractPagesNow(inputPath, outputPath, pageNumbers); });
    co_return co_await std::move(running);
}

QCoro::Task<PdfResult> PdfService::mergeInputs(QList<PdfMergeInput> inputs, PdfProgress onProgress,
                                               QString outputPath) const
{
    PdfProgress progress = postedToUi(std::move(onProgress));
    // Started only after the callback has been wrapped: mergeInputsNow calls it from the worker,
    // and the wrapper is what carries each call over to the UI.
    auto running = runOnWorker([=] { return mergeInputsNow(inputs, progress, outputPath); });
    PdfResult result = co_await std::move(running);
    co_await afterPostedProgress();
    co_return result;
}

QCoro::Task<QList<QByteArray>> PdfService::renderAllPages(QString path, PdfProgress onProgress, int width) const
{
    PdfProgress progress = postedToUi(std::move(onProgress));
    auto running = runOnWorker([=] { return renderAllPagesNow(path, progress, width); });
    QList<QByteArray> pages = co_await std::move(running);
    // The pages are already complete here; the wait only keeps the last progress call ahead of
    // them.
    co_await afterPostedProgress();
    co_return pages;
}

}  // namespace tolvane
