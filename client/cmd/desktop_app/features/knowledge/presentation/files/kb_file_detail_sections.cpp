/*
 * Fills the file detail's column from a file record and, once one is read, its processing detail.
 * The constructor builds the sections in display order and keeps pointers to them; after that
 * showFile() only sets values and visibility, so it can run again for each read. Rows are
 * addressed by slot numbers from the enums below, and a row's widget is made by the callback
 * handed to row(). The OCR and embedding sections each have two sources: the file's processing
 * summary while no detail is there, and the run's own detail otherwise. Both sources fill the same
 * slots, so the summary path must hide the rows only a detail can fill.
 */
#include "features/knowledge/presentation/files/kb_file_detail_sections.h"

#include "features/knowledge/presentation/files/file_detail_texts.h"
#include "features/knowledge/presentation/files/file_index_diagnostic_section.h"
#include "features/knowledge/presentation/files/file_quality_diagnostics.h"

#include "core/i18n/tr_literal.h"
#include "core/labels/category_label_helper.h"
#include "core/theme/theme_data.h"
#include "core/widgets/theme/theme_context.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// The rows of the OCR section, in their order.
enum OcrRow { ocrStatus, ocrProgress, ocrPages, ocrEngine, ocrProvider, ocrModel, ocrQuality, ocrDuration, ocrError, ocrRows };
// The rows of the embedding section, in their order.
enum EmbeddingRow {
    // Each enumerator is a slot number and the last one is the row count given to the section:
    // embeddingStatus is 0, embeddingError is 8 and embeddingRows is 9. A new row goes before the
    // count, at the place where it should stand.
    embeddingStatus,
    embeddingProgress,
    embeddingChunks,
    embeddingTokens,
    embeddingProvider,
    embeddingModel,
    embeddingDimensions,
    embeddingDuration,
    embeddingError,
    embeddingRows
};
enum BasicRow { basicSize, basicMime, basicPath, basicDigest, basicRows };

// Writes a count as done/total, so 3 of 12 reads "3/12". The embedding section uses it for chunks
// as well as the OCR section for pages.
QString pagesText(qint64 done, qint64 total)
{
    return QString::number(done) + QLatin1Char('/') + QString::number(total);
}

// The label of a row, worded from the tables in force.
std::function<QString()> worded(const char* key)
{
    // The pointer is captured, not the text, so `key` must outlive the returned function; the
    // callers pass string literals. Looking the text up on each call lets a row be worded again
    // after a language change.
    return [key] { return t(key); };
}

// `rows` has to cover every slot the section will be asked for, which is why the enum counts are
// passed here.
FileDetailSection* section(const char* titleKey, const char* key, int rows)
{
    return new FileDetailSection(worded(titleKey), QString::fromLatin1(key), rows);
}

// Sets the info row of `slot`, shown when `shown`.
void showInfo(FileDetailSection* section, int slot, bool shown, const char* label, const QString& value, const QString& key = {})
{
    // `label` and `key` are used only when the row is made; later calls change the value alone.
    // The pointer is tested because a call with `shown` false need not yield a row.
    if (auto* row = section->row<FileDetailInfoRow>(slot, shown, [&] { return new FileDetailInfoRow(worded(label), key); }))
        row->setValue(value);
}

void showStatus(FileDetailSection* section, int slot, const char* label, FileProcessingStatus status, const QString& text, const char* key)
{
    // The row is asked for with `shown` fixed to true, so its result is used without the test
    // showInfo() makes.
    section->row<FileDetailStatusRow>(slot, true, [&] { return new FileDetailStatusRow(worded(label), QString::fromLatin1(key)); })
        ->setStatus(status, text);
}

void showProgress(FileDetailSection* section, int slot, double value, const char* key)
{
    section->row<FileDetailProgressRow>(slot, true, [&] { return new FileDetailProgressRow(QString::fromLatin1(key)); })->setValue(value);
}

// What the OCR quality box shows of a run, so that the run's progress does not make it again.
OCRProcessingDetail qualityOf(const OCRProcessingDetail& ocr)
{
    // Fields not copied here keep their defaults. When only pagesDone moves from 3 to 4 between
    // two reads, both copies are therefore alike. Whatever else ocrQualitySummary is to show must
    // be copied here too, or it would be drawn from a default.
    OCRProcessingDetail quality;
    quality.qualityState = ocr.qualityState;
    quality.assessedPageCount = ocr.assessedPageCount;
    quality.lowConfidencePageCount = ocr.lowConfidencePageCount;
    quality.averageConfidence = ocr.averageConfidence;
    quality.minimumConfidence = ocr.minimumConfidence;
    quality.confidenceThreshold = ocr.confidenceThreshold;
    return quality;
}

} // namespace

// Builds every section once and takes over both callbacks. The order of the addWidget() calls is
// the order on screen. Visibility is not settled here: the first showFile() decides which sections
// appear.
KBFileDetailSections::KBFileDetailSections(KGEvidenceActions evidenceActions, std::function<void()> retry)
{
    auto* column = columnLayout(this, {0, 0, 8, 0}, 20);
    failure_ = new FileDetailFailureNotice(std::move(retry));
    column->addWidget(failure_);
    basic_ = section("kb.file_detail.section.basic_info", "kb_file_detail_basic", basicRows);
    column->addWidget(basic_);
    status_ = section("kb.file_detail.section.processing_status", "kb_file_detail_status", 1);
    column->addWidget(status_);
    quality_ = section("kb.quality.section", "kb_file_detail_quality", 1);
    // The single row is made now, with `shown` true, so that the pointer to it is valid for every
    // later showFile(); visibility is then switched on the section around it.
    qualityBadges_ = quality_->row<FileDetailRemadePart<FileQualityDiagnostic>>(0, true,
        [] { return new FileDetailRemadePart<FileQualityDiagnostic>(&fileQualityBadges); });
    column->addWidget(quality_);
    indexHealth_ = new FileDetailRemadePart<FileIndexDiagnostic>(&fileIndexDiagnosticSection);
    column->addWidget(indexHealth_);
    ocr_ = section("kb.file_detail.section.ocr", "kb_file_detail_ocr", ocrRows);
    column->addWidget(ocr_);
    embedding_ = section("kb.file_detail.section.embedding", "kb_file_detail_embedding", embeddingRows);
    column->addWidget(embedding_);
    // The actions are moved into the callback because evidence is rebuilt from later reads, long
    // after the constructor's argument is gone.
    evidence_ = new FileDetailRemadePart<Evidence>([actions = std::move(evidenceActions)](const Evidence& evidence) {
        return kgEvidenceSection(evidence.first, evidence.second, actions);
    });
    column->addWidget(evidence_);
    error_ = section("kb.file_detail.section.error_info", "kb_file_detail_error", 1);
    errorText_ = error_->row<QLabel>(0, true, [this] {
        const StatusVisualTheme& visual = statusVisualOf(themeOf(this));
        auto* message = new QLabel;
        message->setObjectName(QStringLiteral("kb_file_detail_error_text"));
        // Plain text keeps an error message holding angle brackets from being taken for rich text,
        // which QLabel would otherwise detect by itself.
        message->setTextFormat(Qt::PlainText);
        message->setWordWrap(true);
        message->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 8px; padding: 12px; }")
                                   .arg(visual.errorSurface.name(), visual.errorText.name()));
        return message;
    });
    column->addWidget(error_);
    labels_ = section("kb.file_detail.section.file_category", "kb_file_detail_labels", 1);
    labelTags_ = labels_->row<FileDetailRemadePart<QStringList>>(0, true, [this] {
        // labelTags_ is read when the tags are built, not when this callback is created. The first
        // setValue() comes from showFile(), by which time the assignment around it is done.
        return new FileDetailRemadePart<QStringList>([this](const QStringList& labels) {
            return CategoryLabelHelper::buildMediumTagList(labelTags_, labels, effectiveTranslationTable().get());
        });
    });
    column->addWidget(labels_);
    column->addStretch(1);
}

// Sets the whole column from one read. `file` is always needed; `detail` is null while only the
// list's record is known, and then the index health and evidence stay hidden and the two run
// sections use the summary. Each call must settle every section, since what the previous read
// showed is still standing.
void KBFileDetailSections::showFile(const KBFile& file, const FileProcessingDetailResult* detail, std::optional<KBReadFailure> failure)
{
    // Passed on even when empty, so that a read that succeeds clears the notice of an earlier
    // failure.
    failure_->setFailure(failure);
    showBasic(file);
    showStatus(status_, 0, "kb.file_detail.overall_status", file.effectiveStatus(), file.statusText(), "kb_file_detail_overall_status");

    // The badges get a value only when there is an issue. Without one the section is hidden and
    // the old badges stay in it unseen until the next issue replaces them.
    quality_->setVisible(file.qualityDiagnostic.hasIssue());
    if (file.qualityDiagnostic.hasIssue())
        qualityBadges_->setValue(file.qualityDiagnostic);
    const bool indexShown = detail != nullptr && detail->indexDiagnostic.has_value();
    indexHealth_->setVisible(indexShown);
    if (indexShown)
        indexHealth_->setValue(*detail->indexDiagnostic);

    // A missing detail and a detail without an OCR run both arrive as an empty optional, so
    // showOcr() has one fallback for the two cases.
    showOcr(file, detail ? detail->ocrDetail : std::nullopt);
    showEmbedding(file, detail ? detail->embeddingDetail : std::nullopt);

    // Either list is enough: a file with relations but no entities still shows the evidence
    // section, with an empty entity list passed along.
    const bool evidenceShown = detail != nullptr && (!detail->kgEntities.empty() || !detail->kgRelations.empty());
    evidence_->setVisible(evidenceShown);
    if (evidenceShown)
        evidence_->setValue({detail->kgEntities, detail->kgRelations});

    error_->setVisible(!file.errorMessage.isEmpty());
    // Set even when empty, so no earlier message is left in the hidden label.
    errorText_->setText(file.errorMessage);
    labels_->setVisible(!file.labels.isEmpty());
    if (!file.labels.isEmpty())
        labelTags_->setValue(file.labels);
}

void KBFileDetailSections::showBasic(const KBFile& file)
{
    showInfo(basic_, basicSize, true, "kb.file_detail.file_size", file.formattedSize());
    showInfo(basic_, basicMime, true, "kb.file_detail.mime_type", file.mimeType);
    showInfo(basic_, basicPath, !file.filePath.isEmpty(), "kb.file_detail.file_path", file.filePath);
    // The label is the fixed name SHA256 and not a translation key, so this row is made directly
    // instead of through showInfo(). It shows the shortened digest and is hidden when the file has
    // none.
    if (auto* digest = basic_->row<FileDetailInfoRow>(basicDigest, !file.fileSha256.isEmpty(), [] {
            return new FileDetailInfoRow([] { return QStringLiteral("SHA256"); }, QStringLiteral("kb_file_detail_sha256"));
        }))
        digest->setValue(shortDigest(file.fileSha256));
}

void KBFileDetailSections::showOcr(const KBFile& file, const std::optional<OCRProcessingDetail>& ocr)
{
    const FileProcessingSummary& summary = file.processingSummary;
    const char* statusLabel = "kb.file_detail.status";
    // With no run detail the summary stands in. A file that needs no OCR is shown as completed
    // with a full bar, and a completed one gets 1.0 whatever ocrProgress holds.
    if (!ocr) {
        const bool notNeeded = summary.ocrNotNeeded();
        showStatus(ocr_, ocrStatus, statusLabel, notNeeded ? FileProcessingStatus::completed : summary.ocrStatus,
            summary.ocrProgressText(), "kb_file_detail_ocr_status");
        showProgress(ocr_, ocrProgress,
            notNeeded || summary.ocrStatus == FileProcessingStatus::completed ? 1.0 : summary.ocrProgress, "kb_file_detail_ocr_progress");
        showInfo(ocr_, ocrPages, true, "kb.file_detail.pages", pagesText(summary.ocrPagesDone, summary.ocrPagesTotal));
        // Only a run detail can fill these rows. They are hidden explicitly because an earlier
        // read may have shown them; on the first call none of them has been made yet.
        for (const int slot : {ocrEngine, ocrProvider, ocrModel, ocrQuality, ocrDuration, ocrError})
            ocr_->hideRow(slot);
        return;
    }
    // No pages known, none done and still pending is taken to mean there is nothing to recognise:
    // 0/0 pending is shown as completed with progress 1.0. Pending with 0/12 pages does not match
    // and keeps its own status and progress.
    const bool notNeeded = ocr->pagesTotal == 0 && ocr->pagesDone == 0 && ocr->status == FileProcessingStatus::pending;
    const FileProcessingStatus status = notNeeded ? FileProcessingStatus::completed : ocr->status;
    // The no-need case comes first because `status` has already been turned into completed for it,
    // and the next branch would word it as completed with 0 pages. For statuses other than
    // completed and processing, the error message decides between the failed and the pending
    // wording.
    QString text;
    if (notNeeded)
        text = t("kb.file.ocr.completed_no_need");
    else if (status == FileProcessingStatus::completed)
        text = t("kb.file.ocr.completed_pages", nullptr, {{QStringLiteral("pages"), ocr->pagesDone}});
    else if (status == FileProcessingStatus::processing)
        text = t("kb.file.ocr.processing", nullptr, {{QStringLiteral("done"), ocr->pagesDone}, {QStringLiteral("total"), ocr->pagesTotal}});
    else
        text = t(ocr->errorMessage.isEmpty() ? "kb.file.status.pending" : "kb.file.status.failed");
    showStatus(ocr_, ocrStatus, statusLabel, status, text, "kb_file_detail_ocr_status");
    showProgress(ocr_, ocrProgress, notNeeded ? 1.0 : ocr->progress, "kb_file_detail_ocr_progress");
    showInfo(ocr_, ocrPages, true, "kb.file_detail.pages", pagesText(ocr->pagesDone, ocr->pagesTotal));
    showInfo(ocr_, ocrEngine, showsOcrEngineRow(ocr->ocrType), "kb.file_detail.ocr_engine", ocrEngineLabel(ocr->ocrType),
        QStringLiteral("kb_file_detail_ocr_engine"));
    showInfo(ocr_, ocrProvider, !ocr->provider.isEmpty(), "kb.file_detail.provider", ocr->provider);
    showInfo(ocr_, ocrModel, !ocr->model.isEmpty(), "kb.file_detail.model", ocr->model);
    // An unspecified state hides the row. The second test below then skips setValue(), so the
    // quality box is not rebuilt for a run without an assessment.
    const bool qualityShown = ocr->qualityState != OCRQualityState::unspecified;
    if (auto* quality = ocr_->row<FileDetailRemadePart<OCRProcessingDetail>>(ocrQuality, qualityShown, [] {
            return new FileDetailRemadePart<OCRProcessingDetail>(&ocrQualitySummary, QMargins(0, 8, 0, 0));
        });
        quality && qualityShown)
        quality->setValue(qualityOf(*ocr));
    // A duration of 0 or less hides the row instead of showing an empty time.
    showInfo(ocr_, ocrDuration, ocr->durationMs > 0, "kb.file_detail.duration", ocr->formattedDuration());
    showInfo(ocr_, ocrError, !ocr->errorMessage.isEmpty(), "kb.file_detail.error", ocr->errorMessage);
}

void KBFileDetailSections::showEmbedding(const KBFile& file, const std::optional<EmbeddingProcessingDetail>& embedding)
{
    const FileProcessingSummary& summary = file.processingSummary;
    const char* statusLabel = "kb.file_detail.status";
    // As in showOcr(), the summary fills the rows it has figures for, and the rows that need a run
    // detail are hidden in case an earlier read had shown them.
    if (!embedding) {
        showStatus(embedding_, embeddingStatus, statusLabel, summary.embeddingStatus, summary.embeddingProgressText(),
            "kb_file_detail_embedding_status");
        showProgress(embedding_, embeddingProgress, summary.embeddingProgress, "kb_file_detail_embedding_progress");
        showInfo(embedding_, embeddingChunks, true, "kb.file_detail.chunks", pagesText(summary.chunksDone, summary.chunksTotal));
        showInfo(embedding_, embeddingTokens, true, "kb.file_detail.tokens", QString::number(summary.tokensTotal));
        for (const int slot : {embeddingProvider, embeddingModel, embeddingDimensions, embeddingDuration, embeddingError})
            embedding_->hideRow(slot);
        return;
    }
    const FileProcessingStatus status = embedding->status;
    // The order of the tests matters. An error message wins over the chunk count, so a run that
    // has 40 chunks and an error reads as failed. Without an error, a chunk total of 0 gives the
    // plain pending text, and 40 gives the pending text that names the count.
    QString text;
    if (status == FileProcessingStatus::completed)
        text = t("kb.file.embedding.completed", nullptr, {{QStringLiteral("chunks"), embedding->chunksDone}});
    else if (status == FileProcessingStatus::processing)
        text = t("kb.file.embedding.processing", nullptr,
            {{QStringLiteral("done"), embedding->chunksDone}, {QStringLiteral("total"), embedding->chunksTotal}});
    else if (!embedding->errorMessage.isEmpty())
        text = t("kb.file.status.failed");
    else if (embedding->chunksTotal < 1)
        text = t("kb.file.status.pending");
    else
        text = t("kb.file.embedding.pending", nullptr, {{QStringLiteral("chunks"), embedding->chunksTotal}});
    showStatus(embedding_, embeddingStatus, statusLabel, status, text, "kb_file_detail_embedding_status");
    showProgress(embedding_, embeddingProgress, embedding->progress, "kb_file_detail_embedding_progress");
    showInfo(embedding_, embeddingChunks, true, "kb.file_detail.chunks", pagesText(embedding->chunksDone, embedding->chunksTotal));
    showInfo(embedding_, embeddingTokens, true, "kb.file_detail.tokens", QString::number(embedding->tokensTotal));
    showInfo(embedding_, embeddingProvider, !embedding->embedProvider.isEmpty(), "kb.file_detail.provider", embedding->embedProvider);
    showInfo(embedding_, embeddingModel, !embedding->embedModel.isEmpty(), "kb.file_detail.model", embedding->embedModel);
    // Shown only when positive, so an unset dimension does not appear as 0.
    showInfo(embedding_, embeddingDimensions, embedding->embedDimension > 0, "kb.file_detail.dimensions",
        QString::number(embedding->embedDimension));
    showInfo(embedding_, embeddingDuration, embedding->durationMs > 0, "kb.file_detail.duration", embedding->formattedDuration(),
        QStringLiteral("kb_file_detail_embedding_duration"));
    showInfo(embedding_, embeddingError, !embedding->errorMessage.isEmpty(), "kb.file_detail.error", embedding->errorMessage);
}

} // namespace tolvane
