/*
 * Holds the files collected for an import and decides where each choice goes: picked or dropped
 * files are scanned on a worker into the list, while a picked folder, or a drop with a folder in
 * it, goes straight to submission. Changes to the files or the scanning flag are followed by
 * syncList, which brings the widgets in line. Submitting asks for consent under a fresh operation
 * id, closes the dialog and then carries on without it, using only the provider container. Since
 * the dialog can vanish during a wait, the coroutines hold it through a QPointer.
 */
#include "features/knowledge/presentation/import/kb_import_dialog.h"

#include "features/knowledge/presentation/common/progress_line.h"
#include "features/knowledge/presentation/import/import_drop_zone.h"
#include "features/knowledge/presentation/import/import_file_list.h"
#include "features/knowledge/presentation/import/import_list_scan.h"
#include "features/knowledge/presentation/import/import_submission_feedback.h"
#include "features/knowledge/presentation/import/kb_import_providers.h"

#include "features/knowledge/data/upload/importable_files.h"
#include "features/knowledge/state/knowledge_base_providers.h"
#include "features/onboarding/state/first_task_progress_controller.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/file_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/window_height_share.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

const TaggedLogger& kbImportLogger()
{
    static const TaggedLogger log(QStringLiteral("KBImport"));
    return log;
}

QString importLabel(int count)
{
    return t("kb.import.submit", "导入 {count} 个文件", {{QStringLiteral("count"), count}});
}

QString importTitle(const QString& knowledgeBaseName)
{
    return t("kb.import.title", "导入文档到 \"{name}\"", {{QStringLiteral("name"), knowledgeBaseName}});
}

QWidget* titleRow(const QString& knowledgeBaseName)
{
    auto* row = new QWidget;
    auto* layout = rowLayout(row, {0, 0, 0, 0}, 8);
    layout->addWidget(glyphLabel(QStringLiteral("upload"), 22, [](const ThemeData& theme) { return theme.colorScheme.primary; }));
    layout->addWidget(new DialogTitle(importTitle(knowledgeBaseName)), 1);
    return row;
}

ResponsiveDialogSettings importFrameFor(QWidget* body, QPushButton* cancel, QPushButton* import, const QString& knowledgeBaseName)
{
    ResponsiveDialogSettings frame;
    frame.title = titleRow(knowledgeBaseName);
    frame.content = body;
    frame.actions = {cancel, import};
    frame.semanticLabel = importTitle(knowledgeBaseName);
    // A stray click beside the dialog must not close it and lose the collected list.
    frame.barrierDismissible = false;
    return frame;
}

} // namespace

// Creates the body and both buttons up front, because the base class takes them in its frame; the
// private constructor then fills and connects them. The label starts at a count of 0.
KBImportDialog::KBImportDialog(QWidget* parent, ProviderContainer& scope, QString knowledgeBaseId, QString knowledgeBaseName)
    : KBImportDialog(parent, scope, std::move(knowledgeBaseId), new QWidget,
          appButton(ButtonVariant::text, t("common.cancel", "取消"), QStringLiteral("kb_import_cancel")),
          appButton(ButtonVariant::filled, importLabel(0), QStringLiteral("kb_import_submit")), knowledgeBaseName)
{
}

KBImportDialog::KBImportDialog(QWidget* parent, ProviderContainer& scope, QString knowledgeBaseId, QWidget* body,
    QPushButton* cancel, QPushButton* import, const QString& knowledgeBaseName)
    : ResponsiveDialog(parent, importFrameFor(body, cancel, import, knowledgeBaseName))
    , scope_(scope)
    , knowledgeBaseId_(std::move(knowledgeBaseId))
    , column_(new QVBoxLayout(body))
    , import_(import)
{
    setObjectName(QStringLiteral("kb_import_dialog"));
    // With the height fixed, showing or hiding the list only shares out the space inside the body
    // anew and does not resize the dialog.
    body->setFixedHeight(kBodyHeight);
    followDialogWidth(body, parent, WindowShareBound::minimum);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);

    // The callbacks are plain functions that cannot wait, so each coroutine is started on its own
    // through launchGuarded.
    dropZone_ = new ImportDropZone([this] { launchGuarded(pickFiles()); }, [this] { launchGuarded(pickFolder()); },
        [this](const QStringList& paths) { launchGuarded(handleDroppedPaths(paths)); });
    gap_ = new QWidget;
    gap_->setFixedHeight(12);
    fileList_ = new ImportFileList({
        .onSelectAll =
            [this](std::optional<bool> value) {
                // An empty optional clears the selection, the same as false.
                for (PendingFile& file : files_)
                    file.selected = value.value_or(false);
                syncList();
            },
        .onRemoveSelected =
            [this] {
                std::erase_if(files_, [](const PendingFile& file) { return file.selected; });
                syncList();
            },
        .onClear =
            [this] {
                files_.clear();
                syncList();
            },
        .onToggle =
            [this](int index) {
                // The index comes from a row built for an earlier state of the list, so it is
                // checked before use.
                if (index >= 0 && index < int(files_.size()))
                    files_[std::size_t(index)].selected = !files_[std::size_t(index)].selected;
                syncList();
            },
    });
    // With the list visible, the stretch factors 1 and 2 give it twice the drop zone's share of
    // the spare height. While it is hidden, the zone gets that space alone.
    column_->addWidget(dropZone_, 1);
    column_->addWidget(gap_);
    column_->addWidget(fileList_, 2);

    cancel->setAutoDefault(false);
    import->setAutoDefault(false);
    setButtonGlyph(import, QStringLiteral("upload"));
    connect(cancel, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(import, &QPushButton::clicked, this, [this] { launchGuarded(startUploadSelected()); });

    // Goes in at position 0, above the drop zone, although the other parts were added earlier.
    column_->insertWidget(0, buildLimits());
    watchingLimits_ = scope_.listen(knowledgeImportLimitsProvider, this, [this] { syncLimits(); });
    // Shows the state as it is now; the listener above takes care of later changes.
    syncLimits();
    syncList();
}

// Counts afresh from the files on each call, so there is no separate counter to keep in step with
// them.
int KBImportDialog::selectedCount() const
{
    return int(std::count_if(files_.begin(), files_.end(), [](const PendingFile& file) { return file.selected; }));
}

// Builds all three views of the limits, the card, the error line and the loading bar, into one
// holder. syncLimits later picks the one to show, so it has to run before the dialog is seen.
QWidget* KBImportDialog::buildLimits()
{
    auto* holder = new QWidget;
    auto* column = columnLayout(holder, {0, 0, 0, 12});
    limitsCard_ = new QWidget;
    limitsCard_->setObjectName(QStringLiteral("kb-import-capacity-limits"));
    limitsCard_->setAttribute(Qt::WA_StyledBackground);
    watchTheme(limitsCard_, [card = limitsCard_] {
        card->setStyleSheet(QStringLiteral("QWidget#kb-import-capacity-limits { background: %1; border-radius: 8px; }")
                                .arg(themeOf(card).colorScheme.surfaceContainerHigh.name()));
    });
    auto* row = rowLayout(limitsCard_, {12, 8, 12, 8}, 8);
    row->addWidget(glyphLabel(QStringLiteral("info_outline"), 18, onSurfaceVariant()), 0, Qt::AlignTop);
    limitsText_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("kb-import-capacity-text"));
    row->addWidget(limitsText_, 1);
    column->addWidget(limitsCard_);
    limitsUnavailable_ = themedLabel(t("kb.import.capacity_unavailable", "暂时无法读取导入容量限制，请稍后重试。"),
        styleLook(&TextTheme::bodySmall, [](const ThemeData& theme) { return statusVisualOf(theme).error; }),
        QStringLiteral("kb-import-capacity-unavailable"));
    column->addWidget(limitsUnavailable_);
    auto* bar = new ProgressLine(0.3, 2, [](const ThemeData& theme) { return theme.colorScheme.primary; },
        [](const ThemeData& theme) { return theme.colorScheme.surfaceContainerHighest; });
    bar->setObjectName(QStringLiteral("kb-import-capacity-loading"));
    limitsLoading_ = bar;
    column->addWidget(limitsLoading_);
    return holder;
}

void KBImportDialog::syncLimits()
{
    const auto& state = scope_.read(knowledgeImportLimitsProvider).state();
    // An error wins over a value: a state that has both shows the error line, not limits that may
    // be out of date. The three conditions below exclude each other, so exactly one view is
    // visible: card, error line, or the bar when there is neither value nor error.
    const bool read = state.hasValue() && !state.hasError();
    if (read)
        limitsText_->setText(importCapacityText(state.value()));
    limitsCard_->setVisible(read);
    limitsUnavailable_->setVisible(state.hasError());
    limitsLoading_->setVisible(!read && !state.hasError());
}

// Brings the widgets in line with `files_` and `scanning_`; call it after changing either. The
// indices in the rows are positions in `files_`, so a skipped call would leave clicks pointing at
// the wrong files.
void KBImportDialog::syncList()
{
    const bool listed = !files_.empty();
    gap_->setVisible(listed);
    fileList_->setVisible(listed);
    // A hidden list is not refilled; its old rows stay unseen until there are files again.
    if (listed)
        fileList_->setFiles(files_);
    column_->setStretchFactor(dropZone_, 1);
    dropZone_->setScanning(scanning_);
    const int selected = selectedCount();
    import_->setText(importLabel(selected));
    import_->setEnabled(selected > 0);
}

QCoro::Task<void> KBImportDialog::pickFiles()
{
    QPointer<KBImportDialog> self(this);
    QStringList patterns;
    // Builds one filter for all importable types: extensions a and b would give "(*.a *.b)".
    for (const char* extension : kImportableExtensions)
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(extension));
    QCoro::Task<QStringList> asking = askFileDialog(this,
        {.mode = FileDialogMode::openFiles, .filter = QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' ')))});
    const QStringList picked = co_await std::move(asking);
    // `self` is null if this dialog was destroyed while the file dialog was open, and an empty
    // result means that nothing was picked.
    if (self && !picked.isEmpty()) {
        QCoro::Task<void> scanning = self->scanPathsToList(picked);
        co_await std::move(scanning);
    }
}

// A picked folder skips the list: it leads directly to the consent question and then to
// submission, with no scan on this side.
QCoro::Task<void> KBImportDialog::pickFolder()
{
    QPointer<KBImportDialog> self(this);
    QCoro::Task<QStringList> asking = askFileDialog(this, {.mode = FileDialogMode::folder});
    const QStringList chosen = co_await std::move(asking);
    if (self && !chosen.isEmpty()) {
        QCoro::Task<void> importing = self->startFolderImport({chosen.constFirst()});
        co_await std::move(importing);
    }
}

// Takes the paths by value, because the coroutine outlives the drop event whose handler owns the
// original list.
QCoro::Task<void> KBImportDialog::handleDroppedPaths(QStringList paths)
{
    QPointer<KBImportDialog> self(this);
    // The type of each path (links followed), on a worker; the first folder makes it a folder import.
    QCoro::Task<bool> probing = runOnWorker([paths] {
        // isDir has to ask the file system, which can block on a slow drive, hence the worker. One
        // folder decides for the whole drop: with two files and a folder, all three paths go to
        // the folder import and none to the list.
        return std::any_of(paths.begin(), paths.end(), [](const QString& path) { return QFileInfo(path).isDir(); });
    });
    const bool holdsFolder = co_await std::move(probing);
    if (!self)
        co_return;
    if (holdsFolder) {
        QCoro::Task<void> importing = self->startFolderImport(paths);
        co_await std::move(importing);
    } else {
        QCoro::Task<void> scanning = self->scanPathsToList(paths);
        co_await std::move(scanning);
    }
}

QCoro::Task<void> KBImportDialog::scanPathsToList(QStringList paths)
{
    QPointer<KBImportDialog> self(this);
    // Set before the first wait, so the spinner shows and clicks on the zone are ignored for as
    // long as the worker runs.
    scanning_ = true;
    syncList();
    // The worker gets its own copies of the paths; `files_` itself is not touched off the dialog's
    // thread.
    QSet<QString> listed;
    for (const PendingFile& file : files_)
        listed.insert(file.path);
    try {
        QCoro::Task<ImportListScan> scanning = runOnWorker([paths, listed] { return scanFilesToList(paths, listed); });
        ImportListScan scan = co_await std::move(scanning);
        if (self && !scan.added.empty()) {
            // A second scan may have listed some of these meanwhile.
            QSet<QString> now;
            for (const PendingFile& file : self->files_)
                now.insert(file.path);
            // `now` needs no update inside this loop, because scanFilesToList does not return the
            // same path twice.
            for (PendingFile& file : scan.added) {
                if (!now.contains(file.path))
                    self->files_.push_back(std::move(file));
            }
            // Sorts without regard to case, so "B.txt" stands between "a.txt" and "c.txt". The
            // stable sort keeps files of equal name from different folders in their existing
            // order. Positions shift here, which makes the syncList at the end necessary.
            std::stable_sort(self->files_.begin(), self->files_.end(),
                [](const PendingFile& a, const PendingFile& b) { return a.name.toLower() < b.name.toLower(); });
        }
        // Stands outside the block above because a scan can have something to report without
        // adding a file, such as when its first folder is unreadable.
        if (self) {
            if (const std::optional<QString> notice = importListScanNotice(scan))
                self->scope_.read(appFeedbackProvider).warning(*notice);
        }
    } catch (...) {
        kbImportLogger().w(QStringLiteral("扫描导入文件失败"), {.error = LogError(std::current_exception())});
    }
    // Runs after success and failure alike, so an exception cannot leave the dialog stuck on the
    // spinner.
    if (self) {
        self->scanning_ = false;
        self->syncList();
    }
}

namespace {

// Asks for the processing consent of one import operation; once it is given while the dialog is
// still there, closes the dialog and hands `items` to the submitter that `submitterProvider` holds.
template <class Submitter, class Items>
QCoro::Task<void> submitImportAfterConsent(KBImportDialog* dialog, ProviderContainer& container, QString knowledgeBaseId,
    const Provider<Submitter>& submitterProvider, Items items)
{
    QPointer<KBImportDialog> self(dialog);
    // The container is still used after the dialog has closed, so it must outlive the whole
    // submission and not just the dialog.
    ProviderContainer* scope = &container;
    // Each attempt gets its own id, and the same id goes to the consent request and the submitter,
    // which ties the consent to exactly this submission. A retry after a refusal therefore asks
    // again.
    const QString operationId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const KBImportConsentRequester consent = scope->read(kbImportConsentRequesterProvider);
    QCoro::Task<bool> asking = consent(dialog, knowledgeBaseId, operationId);
    // On refusal the dialog stays open with its list untouched. If it was destroyed while the
    // question was open, nothing is submitted even when consent was given.
    if (!co_await std::move(asking) || !self)
        co_return;
    const Submitter submit = scope->read(submitterProvider);
    // Closes the dialog before the submission starts. From here on it may be deleted at any time,
    // so the remaining lines work only with locals and the container.
    self->finishWith(true);
    QCoro::Task<UploadResult> submitting = submit(std::move(items), knowledgeBaseId, operationId);
    const UploadResult result = co_await std::move(submitting);
    applyImportSubmission(*scope, knowledgeBaseId, result);
}

} // namespace

QCoro::Task<void> KBImportDialog::startUploadSelected()
{
    // Copies the selected files, so later changes to the list or the end of the dialog do not
    // affect what is submitted.
    std::vector<PendingFile> chosen;
    for (const PendingFile& file : files_) {
        if (file.selected)
            chosen.push_back(file);
    }
    if (chosen.empty())
        co_return;
    QCoro::Task<void> submitting =
        submitImportAfterConsent(this, scope_, knowledgeBaseId_, kbSelectedFilesSubmitterProvider, std::move(chosen));
    // Nothing of `this` may be used after this wait, as the dialog has closed by then if the
    // import went ahead.
    co_await std::move(submitting);
}

// Submits the paths as they are. Files already collected in the list are not part of this import,
// and the dialog closes once consent is given.
QCoro::Task<void> KBImportDialog::startFolderImport(QStringList paths)
{
    QCoro::Task<void> submitting =
        submitImportAfterConsent(this, scope_, knowledgeBaseId_, kbDirectorySubmitterProvider, std::move(paths));
    co_await std::move(submitting);
}

void applyImportSubmission(ProviderContainer& scope, const QString& knowledgeBaseId, const UploadResult& result)
{
    // A missing or empty id leaves the previously active batch in place. The new id is set before
    // the invalidations, so whatever reads again because of them finds it.
    if (result.batchTaskId && !result.batchTaskId->empty())
        scope.read(activeIngestBatchIdProvider(knowledgeBaseId)).setState(QString::fromStdString(*result.batchTaskId));
    // Both are invalidated whatever the result, so the views also catch up after a partial or
    // unconfirmed submission.
    scope.invalidate(kbFileListProvider(knowledgeBaseId));
    scope.invalidate(ingestProgressProvider(knowledgeBaseId));
    // Started without waiting, so the message to the user does not depend on this step finishing.
    if (countsAsFirstImport(result))
        launchGuarded(scope.read(firstTaskProgressControllerProvider).markImportSubmitted());
    const ImportFeedback feedback = importSubmissionFeedback(result);
    scope.read(appFeedbackProvider).tell(feedback.severity, feedback.message);
}

QCoro::Task<void> showKBImportDialog(QWidget* parent, ProviderContainer& scope, QString knowledgeBaseId,
    QString knowledgeBaseName)
{
    QPointer<KBImportDialog> dialog = new KBImportDialog(parent, scope, std::move(knowledgeBaseId), std::move(knowledgeBaseName));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    QCoro::Task<std::optional<bool>> answered = AppDialog::answerOf(dialog);
    // The answer itself is ignored, since the dialog has started the import by then if there is
    // one. The task ends with the dialog, which can be before the submission has finished.
    co_await std::move(answered);
}

} // namespace tolvane
