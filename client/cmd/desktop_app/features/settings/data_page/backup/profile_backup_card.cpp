/*
 * Runs backup, inspection and restore from three buttons, each click launching a coroutine. Backup
 * and restore share runTask, which submits the request, watches the storage task and reports the
 * result; inspection awaits its answer directly. The widgets are bound to updated(), which setBusy
 * and setCardEnabled emit, so a member changed elsewhere shows only at the next such call. Restore
 * builds on an earlier inspection: it needs that manifest and the path which only a valid outcome
 * stores.
 */
#include "features/settings/data_page/backup/profile_backup_card.h"

#include "features/settings/data_page/backup/profile_backup_operations.h"
#include "features/settings/page_parts/settings_page_parts.h"
#include "features/storage_setup/state/profile_storage_providers.h"
#include "features/storage_setup/state/storage_setup_status_providers.h"
#include "features/storage_setup/presentation/widgets/directory_picker.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"
#include "core/log/tagged_logger.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    // Built on first use rather than during static initialisation.
    static const TaggedLogger instance(QStringLiteral("ProfileBackup"));
    return instance;
}

QString outcomeText(ProfileBackupOutcome outcome)
{
    return tr(profileBackupOutcomeI18nKey(outcome));
}

} // namespace

ProfileBackupCard::ProfileBackupCard(ProviderContainer& scope, QWidget* parent)
    : QFrame(parent), scope_(scope)
{
    setProperty("role", QStringLiteral("card"));
    setObjectName(QStringLiteral("profile_backup_card"));
    auto* body = columnLayout(this, {16, 16, 16, 16}, 10);
    auto* header = rowLayout(10);
    header->addWidget(new IconLabel(AppIcon::restore, 22, [](const ThemeData& theme) { return theme.colorScheme.primary; }),
        0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->addWidget(settingsCardTitle(t("settings.scope.backup.title")));
    titles->addWidget(settingsMutedText(t("settings.scope.backup.description")));
    header->addLayout(titles, 1);
    body->addLayout(header);
    body->addWidget(settingsMutedText(t("settings.scope.backup.same_device_notice"), true));

    auto* buttons = new QWidget;
    auto* flow = new FlowLayout(8, 8, buttons);
    create_ = appButton(ButtonVariant::filled, t("settings.scope.backup.create"), QStringLiteral("profile_backup_create"));
    setButtonIcon(create_, AppIcon::save);
    inspect_ = appButton(ButtonVariant::outlined, t("settings.scope.backup.select"), QStringLiteral("profile_backup_inspect"));
    setButtonIcon(inspect_, AppIcon::search);
    restore_ = appButton(ButtonVariant::tonal, t("settings.scope.backup.restore"), QStringLiteral("profile_backup_restore"));
    setButtonIcon(restore_, AppIcon::restore);
    flow->addWidget(create_);
    flow->addWidget(inspect_);
    flow->addWidget(restore_);
    body->addWidget(buttons);
    connect(create_, &QPushButton::clicked, this, [this] { launchGuarded(createBackup()); });
    connect(inspect_, &QPushButton::clicked, this, [this] { launchGuarded(inspectBackup()); });
    connect(restore_, &QPushButton::clicked, this, [this] { launchGuarded(restoreBackup()); });

    // All three buttons share this condition, so a running operation disables the other two along
    // with its own.
    const auto idle = [this] { return enabled_ && !busy_; };
    bindEnabled(create_, updates(), idle);
    bindEnabled(inspect_, updates(), idle);
    // Restore needs a valid inspection as well. A folder inspected with another outcome leaves
    // selectedPath_ empty and the button off, even if a manifest was found.
    bindEnabled(restore_, updates(), [this, idle] {
        return idle() && inspection_ && inspection_->outcome == ProfileBackupOutcome::valid && selectedPath_;
    });

    auto* progress = new QWidget;
    progress->setObjectName(QStringLiteral("profile_backup_progress"));
    bindValue(progress, updates(), [this] { return progress_; }, &QWidget::setAccessibleName);
    // setBusy(false) also empties progress_, so the update that hides this row clears its text and
    // accessible name.
    bindShown(progress, updates(), [this] { return busy_; });
    auto* progressRow = rowLayout(progress, {0, 0, 0, 0}, 8);
    progressRow->addWidget(new CircularProgress(16, 2, schemeColorOf(&ColorScheme::primary)));
    QLabel* progressText = settingsBodyText(QString());
    bindText(progressText, updates(), [this] { return progress_; });
    progressRow->addWidget(progressText, 1);
    body->addWidget(progress);
    body->addWidget(summaryBox());
    QLabel* indexPending = settingsBodyText(t("settings.scope.backup.outcome.restored_index_pending"));
    bindShown(indexPending, updates(), [this] { return restoredIndexPending_; });
    body->addWidget(indexPending);
}

// What the backup inspected last holds, while it has a manifest.
QWidget* ProfileBackupCard::summaryBox()
{
    // Points into inspection_, so the result holds only until that is reset or replaced. The
    // bindings call this afresh on each update and must not keep the pointer.
    const auto summary = [this]() -> const ProfileBackupManifestSummary* {
        return inspection_ && inspection_->manifest ? &*inspection_->manifest : nullptr;
    };
    auto* box = new TintedBox([](const ThemeData& theme) { return theme.colorScheme.primaryContainer; }, 8);
    box->setObjectName(QStringLiteral("profile_backup_summary"));
    bindShown(box, updates(), [summary] { return summary() != nullptr; });
    auto* column = columnLayout(box, {12, 10, 12, 10});
    column->addWidget(settingsBodyText(t("settings.scope.backup.summary_title")));
    QLabel* figures = settingsMutedText(QString());
    bindText(figures, updates(), [summary] {
        const ProfileBackupManifestSummary* shown = summary();
        // The text binding follows updated() even while the box is hidden, so it has to cope with
        // no manifest.
        if (!shown) {
            return QString();
        }
        const QString created = shown->createdAt ? shown->createdAt->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                                  : t("settings.scope.backup.unknown");
        // Qualified because inside a QObject class a plain tr would find QObject::tr first.
        return tolvane::tr(QStringLiteral("settings.scope.backup.summary"), std::nullopt,
            {{QStringLiteral("version"), shown->sourceAppVersion}, {QStringLiteral("created"), created},
                {QStringLiteral("files"), shown->fileCount}, {QStringLiteral("size"), formatBytes(shown->totalBytes)}});
    });
    column->addWidget(figures);
    QLabel* scopeLine = settingsMutedText(QString(), true);
    // With no manifest this falls to the "included" text, which stays unseen because the box is
    // hidden.
    bindText(scopeLine, updates(), [summary] {
        return summary() && summary()->requiresIndexRebuild ? t("settings.scope.backup.summary_scope_rebuild")
                                                            : t("settings.scope.backup.summary_scope_included");
    });
    column->addWidget(scopeLine);
    return box;
}

void ProfileBackupCard::setCardEnabled(bool enabled)
{
    // Starts out false, so the buttons stay off until the owner calls this. It only gates new
    // clicks; an operation already running goes on.
    enabled_ = enabled;
    emit updated();
}

void ProfileBackupCard::setBusy(bool busy, const QString& progress)
{
    // Both members change before the single signal, so no binding sees a busy card with old
    // progress text. Callers change inspection_, selectedPath_ and the like first and let this
    // call show them.
    busy_ = busy;
    progress_ = progress;
    emit updated();
}

QCoro::Task<std::optional<QString>> ProfileBackupCard::chooseFolder()
{
    QPointer<ProfileBackupCard> self(this);
    // The shared_ptr in this frame keeps the picker alive while its dialog is open.
    std::shared_ptr<DirectoryPicker> picker = scope_.read(directoryPickerProvider);
    QCoro::Task<std::optional<QString>> picking = picker->getDirectoryPath(t("settings.scope.backup.choose_directory"), this);
    std::optional<QString> folder = co_await std::move(picking);
    // A card destroyed during the dialog gives the same empty answer as a cancelled choice, yet
    // callers still test their own pointer before touching members.
    if (!self) {
        co_return std::nullopt;
    }
    co_return folder;
}

QCoro::Task<void> ProfileBackupCard::createBackup()
{
    QPointer<ProfileBackupCard> self(this);
    QCoro::Task<std::optional<QString>> choosing = chooseFolder();
    const std::optional<QString> folder = co_await std::move(choosing);
    // Cancelling leaves here before setBusy, so neither updated() nor operationFinished() is
    // emitted.
    if (!self || !folder) {
        co_return;
    }
    const ProfileBackupOperations operations = scope_.read(profileBackupOperationsProvider);
    const QString target = *folder;
    // The lambda holds its own copies of the operations and the folder, so the submission does not
    // depend on this frame's locals. The request id is made when runTask calls it, one per
    // submission.
    QCoro::Task<void> running = runTask(t("settings.scope.backup.creating"),
        [operations, target] { return operations.create(target, operations.newRequestId()); },
        QStringLiteral("settings.scope.backup.created"), nullptr);
    co_await std::move(running);
}

QCoro::Task<void> ProfileBackupCard::inspectBackup()
{
    QPointer<ProfileBackupCard> self(this);
    QCoro::Task<std::optional<QString>> choosing = chooseFolder();
    const std::optional<QString> folder = co_await std::move(choosing);
    if (!self || !folder) {
        co_return;
    }
    // Dropped before the new inspection, so a failed request leaves nothing to restore. The
    // setBusy call that follows hides the old summary.
    inspection_.reset();
    selectedPath_.reset();
    setBusy(true, t("settings.scope.backup.inspecting"));
    // A copy in the coroutine frame keeps the functions alive across the wait, even if the card
    // goes.
    const ProfileBackupOperations operations = scope_.read(profileBackupOperationsProvider);
    AppFeedbackNotifier* feedback = &scope_.read(appFeedbackProvider);
    bool requestFailed = false;
    std::optional<ProfileBackupInspection> inspection;
    try {
        QCoro::Task<ProfileBackupInspection> inspecting = operations.inspect(*folder);
        inspection = co_await std::move(inspecting);
    } catch (const ProfileBackupRequestException&) {
        // Only noted here; the message waits until the check below shows that the card still
        // exists.
        requestFailed = true;
    }
    if (!self) {
        co_return;
    }
    if (requestFailed) {
        feedback->error(t("settings.scope.backup.request_failed"));
    } else if (inspection) {
        // Kept for every outcome, so a manifest can be shown even for a backup that can't be
        // restored. selectedPath_ is set for a valid one alone.
        inspection_ = inspection;
        if (inspection->outcome == ProfileBackupOutcome::valid) {
            selectedPath_ = *folder;
        } else {
            feedback->error(outcomeText(inspection->outcome));
        }
    }
    setBusy(false);
    emit operationFinished();
}

QCoro::Task<void> ProfileBackupCard::restoreBackup()
{
    // Repeats what the button's binding demands, apart from the outcome, which a set selectedPath_
    // already implies.
    if (!inspection_ || !inspection_->manifest || !selectedPath_) {
        co_return;
    }
    QPointer<ProfileBackupCard> self(this);
    const ProfileBackupManifestSummary summary = *inspection_->manifest;
    // Copied before the dialog, so the folder restored is the one the user confirmed, whatever the
    // members hold by then.
    const QString path = *selectedPath_;
    QCoro::Task<std::optional<bool>> asking = AppDialog::confirmDanger(this, t("settings.scope.backup.restore_confirm_title"),
        tolvane::tr(QStringLiteral("settings.scope.backup.restore_confirm_message"), std::nullopt,
            {{QStringLiteral("version"), summary.sourceAppVersion}, {QStringLiteral("files"), summary.fileCount},
                {QStringLiteral("size"), formatBytes(summary.totalBytes)}}),
        {.confirmLabel = tolvane::tr(QStringLiteral("common.continue_action"), QStringLiteral("继续")),
            .cancelLabel = tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
            .confirmKey = QStringLiteral("profile_backup_restore_confirm")});
    const std::optional<bool> answer = co_await std::move(asking);
    // Compares an optional: a refusal and a dialog closed without an answer both differ from true
    // and stop here.
    if (!self || answer != true) {
        co_return;
    }
    const ProfileBackupOperations operations = scope_.read(profileBackupOperationsProvider);
    // The callback captures the container rather than the card, so it needs only the container to
    // be alive.
    ProviderContainer* scope = &scope_;
    QCoro::Task<void> running = runTask(t("settings.scope.backup.restoring"),
        [operations, path] { return operations.restore(path, operations.newRequestId()); },
        QStringLiteral("settings.scope.backup.restored"), [scope] {
            // Every view of storage paths and usage reads again after a restore.
            scope->invalidate(storageSetupStatusProvider);
            scope->invalidate(profileStorageConfigProvider);
            scope->invalidate(profileStorageUsageProvider);
        });
    co_await std::move(running);
}

QCoro::Task<void> ProfileBackupCard::runTask(QString progress,
    std::function<QCoro::Task<ProfileBackupSubmission>()> submit, QString successKey, std::function<void()> afterSuccess)
{
    // The parameters are taken by value because they must last across the waits; submit in
    // particular holds the captures its task may still use.
    QPointer<ProfileBackupCard> self(this);
    setBusy(true, progress);
    const ProfileBackupOperations operations = scope_.read(profileBackupOperationsProvider);
    AppFeedbackNotifier* feedback = &scope_.read(appFeedbackProvider);
    bool requestFailed = false;
    try {
        QCoro::Task<ProfileBackupSubmission> submitting = submit();
        const ProfileBackupSubmission submission = co_await std::move(submitting);
        // An accepted answer with no task id also counts as an error, since there would be nothing
        // to watch.
        if (submission.outcome != ProfileBackupOutcome::accepted || submission.taskId.isEmpty()) {
            if (self) {
                feedback->error(outcomeText(submission.outcome));
            }
        } else {
            QCoro::Task<StorageMaintenanceTask> watching = watchStorageMaintenanceTask(operations.readTask, submission.taskId);
            const StorageMaintenanceTask task = co_await std::move(watching);
            if (!self) {
                co_return;
            }
            if (task.completed()) {
                // Runs before the message, so the stale storage views are already invalidated when
                // success is announced. Backup passes nullptr and skips it.
                if (afterSuccess) {
                    afterSuccess();
                }
                // Set by each completed task, backup or restore, so a later plain success takes
                // the index notice away; a task that fails leaves it as it was.
                restoredIndexPending_ = task.outcome == ProfileBackupOutcome::restoredIndexPending;
                if (restoredIndexPending_) {
                    feedback->info(outcomeText(task.outcome));
                } else {
                    feedback->success(tolvane::tr(successKey));
                }
            } else {
                // The log keeps the exact status, while the user gets one message for each way a
                // task can fail.
                logger().w(QStringLiteral("storage task ended as %1").arg(task.status));
                feedback->error(t("settings.scope.backup.task_failed"));
            }
        }
    } catch (const ProfileBackupRequestException&) {
        // Reached from the submission and from the watch, which throws this type after too many
        // failed reads in a row.
        requestFailed = true;
        logger().w(QStringLiteral("profile backup request failed"));
    }
    if (!self) {
        co_return;
    }
    if (requestFailed) {
        feedback->error(t("settings.scope.backup.request_failed"));
    }
    // Comes after restoredIndexPending_ is set, so one update shows the notice and frees the
    // buttons. busy() is already false when operationFinished() is heard.
    setBusy(false);
    emit operationFinished();
}

} // namespace tolvane
