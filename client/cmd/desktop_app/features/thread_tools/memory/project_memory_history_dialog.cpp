/*
 * Builds the memory history dialog and runs its import and rebuild. The widgets are made before
 * the dialog itself, because the base class takes the frame holding them in its constructor; the
 * buttons are then wired and the project's history provider is watched. Each change there redraws
 * the cards from the provider's state, so the dialog keeps no list of its own. Import and rebuild
 * are static coroutines holding a guarded pointer to the dialog: they fetch what they need before
 * the first suspension, and a success ends in the same reload step that a card's forget uses.
 */
#include "features/thread_tools/memory/project_memory_history_dialog.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "features/thread_tools/common/thread_tools_log.h"
#include "features/thread_tools/memory/memory_history_item.h"
#include "features/thread_tools/memory/project_memory_import_source.h"
#include "features/thread_tools/state/memory/project_memory_history_providers.h"

#include "features/chat/operations/project_memory_service.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"
#include "core/widgets/dialogs/window_height_share.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kHistorySpinnerSize = 32;
constexpr double kHistorySpinnerStroke = 3;

} // namespace

// Static because it runs while no dialog object exists yet: the public constructor calls it while
// delegating, and the private one hands the resulting frame to the base class. All four body parts
// are created here, and showOnly() later picks the visible one.
ProjectMemoryHistoryDialog::Parts ProjectMemoryHistoryDialog::buildParts(QWidget* parent)
{
    // One part shown at a time; the hidden ones take no room.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("llm_memory_history_body"));
    body->setMaximumWidth(kContentWidth);
    auto* parts = columnLayout(body, {0, 0, 0, 0});

    auto* spinnerBox = new QWidget;
    auto* spinnerColumn = new QVBoxLayout(spinnerBox);
    spinnerColumn->addWidget(new CircularProgress(kHistorySpinnerSize, kHistorySpinnerStroke, QColor()), 0, Qt::AlignCenter);
    parts->addWidget(spinnerBox);

    auto* error = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("llm_memory_history_error"));
    parts->addWidget(error);

    auto* emptyBox = new QWidget;
    auto* emptyColumn = columnLayout(emptyBox, {0, kEmptyPadding, 0, kEmptyPadding});
    emptyColumn->addWidget(themedLabel(t("llm.memory_history.empty"), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
        QStringLiteral("llm_memory_history_empty")));
    parts->addWidget(emptyBox);

    auto* list = new QWidget;
    auto* listColumn = columnLayout(list, {0, 0, 0, 0}, kItemGap);
    parts->addWidget(list);
    // The stretch takes the spare height, so a short list stays at the top instead of spreading
    // over the viewport.
    parts->addStretch(1);

    auto* rebuild = appButton(ButtonVariant::text, t("llm.memory_rebuild.action"), QStringLiteral("llm_project_memory_rebuild"));
    setButtonGlyph(rebuild, QStringLiteral("refresh"));
    auto* import = appButton(ButtonVariant::text, t("llm.memory_import.action"), QStringLiteral("llm_project_memory_import"));
    setButtonGlyph(import, QStringLiteral("upload_file"));
    auto* close = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.close"), QStringLiteral("关闭")),
        QStringLiteral("llm_project_memory_history_close"));
    // Enter can trigger an auto-default button in a QDialog; with that off, the key does not start
    // a rebuild or an import from elsewhere in the dialog.
    for (QPushButton* button : {rebuild, import, close})
        button->setAutoDefault(false);

    // A steady height: the surface is not refitted as the list loads, grows or shrinks.
    auto* scroll = framelessScrollArea();
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(body);
    // The height is a share of the window's, cut to whole pixels: with a factor of 0.6, a window
    // 901 high gives 540.6 and so 540.
    followWindowHeight(scroll, parent, [](int window) { return int(window * kHeightFactor); });
    ResponsiveDialogSettings frame = titledDialogSettings(t("llm.memory_history.title"), scroll,
        {rebuild, import, close}, {.barrierDismissible = true});
    // Filled by position, so the order must follow the fields of Parts. Several neighbours share a
    // type, the three buttons for instance, and swapping two of them would still compile.
    return Parts{frame, spinnerBox, error, emptyBox, list, listColumn, rebuild, import, close};
}

ProjectMemoryHistoryDialog::ProjectMemoryHistoryDialog(QWidget* parent, ProviderContainer& scope, QString projectId)
    : ProjectMemoryHistoryDialog(parent, scope, std::move(projectId), buildParts(parent))
{
}

ProjectMemoryHistoryDialog::ProjectMemoryHistoryDialog(QWidget* parent, ProviderContainer& scope, QString projectId,
    Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , scope_(scope)
    , projectId_(std::move(projectId))
    , parts_(parts)
{
    setObjectName(QStringLiteral("llm_project_memory_history_dialog"));
    connect(parts_.close, &QPushButton::clicked, this, [this] { finishWith(false); });
    // Self is a QPointer: a flow still suspended when the dialog is destroyed finds null there
    // instead of a dangling pointer.
    connect(parts_.import, &QPushButton::clicked, this, [this] { launchGuarded(runImport(Self(this))); });
    connect(parts_.rebuild, &QPushButton::clicked, this, [this] { launchGuarded(runRebuild(Self(this))); });
    historyWatch_ = scope_.listen(projectMemoryHistoryProvider(projectId_), this, [this] { render(); });
    // Draws the state held at opening, whether that is still loading or already a list, without
    // waiting for a change.
    render();
}

// The dialog's answer is dropped. Changes made in it reach the other views through
// reloadAfterChange(), not through a result returned here.
QCoro::Task<void> ProjectMemoryHistoryDialog::show(QWidget* parent, ProviderContainer& scope, QString projectId)
{
    QPointer<ProjectMemoryHistoryDialog> dialog = new ProjectMemoryHistoryDialog(parent, scope, std::move(projectId));
    auto answered = showSelfDeletingDialog(dialog);
    co_await std::move(answered);
}

// Takes the scope and the id as arguments instead of reading members, which is what lets a
// coroutine or a card's callback use it without a dialog. Call it only once the change has
// succeeded.
void ProjectMemoryHistoryDialog::reloadAfterChange(ProviderContainer& scope, const QString& projectId)
{
    scope.read(projectMemoryHistoryProvider(projectId)).reload();
    // Copied: a reload may replace what the scope holds.
    const ProjectMemoriesChanged othersReload = scope.read(projectMemoriesChangedProvider);
    // Calling an empty std::function throws, and in the flows above that would report a completed
    // change as a failure.
    if (othersReload)
        othersReload(scope);
}

// Picks a file, previews it, asks, then imports. Cancelling the picker or declining the question
// ends it silently with nothing imported; an exception from any of these steps is logged and shown
// as an error message.
QCoro::Task<void> ProjectMemoryHistoryDialog::runImport(Self self)
{
    // Fetched before the first suspension, since self may be null after any of them. The scope is
    // only referenced and must outlive the flow, while the file source and the gateway are kept
    // alive by their shared pointers.
    ProviderContainer& scope = self->scope_;
    const QString projectId = self->projectId_;
    AppFeedbackNotifier& feedback = scope.read(appFeedbackProvider);
    const std::shared_ptr<ProjectMemoryImportFileSource> source = scope.read(projectMemoryImportSourceProvider);
    const std::shared_ptr<ProjectMemoryImportGateway> gateway = scope.read(projectMemoryImportGatewayProvider);
    try {
        QCoro::Task<std::optional<QByteArray>> picking = source->pickBundleBytes(self);
        const std::optional<QByteArray> bytes = co_await picking;
        // No bytes means that nothing was chosen. A dialog that has gone also ends the flow,
        // because the question below needs it as its parent.
        if (!bytes || !self)
            co_return;
        QCoro::Task<ProjectMemoryImportPreview> previewing = gateway->preview(*bytes, projectId.toStdString());
        const ProjectMemoryImportPreview preview = co_await previewing;
        if (!self)
            co_return;
        ConfirmOptions options;
        options.cancelLabel = tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消"));
        options.confirmKey = QStringLiteral("llm_project_memory_import_confirm");
        const ProjectMemoryImportPlan& plan = preview.plan;
        QCoro::Task<std::optional<bool>> asking = AppDialog::confirm(self, t("llm.memory_import.confirm_title"),
            tolvane::tr(QStringLiteral("llm.memory_import.confirm_message"), std::nullopt,
                {{QStringLiteral("total"), plan.entryCount}, {QStringLiteral("new"), plan.newEntryCount},
                    {QStringLiteral("duplicate"), plan.duplicateEntryCount}, {QStringLiteral("digest"), plan.bundleSha256},
                    {QStringLiteral("days"), plan.candidateTtlDays}}),
            t("llm.memory_import.confirm"), options);
        // An empty answer and a false one both differ from true, so both refuse. Self is not
        // tested again because nothing below uses the dialog: a confirmed import is carried
        // through even if it closes meanwhile.
        if (co_await asking != true)
            co_return;
        QCoro::Task<std::vector<ProjectMemory>> importing = gateway->import(preview, projectId.toStdString());
        co_await importing;
        // Reached only when the import did not throw, so a failure neither reloads nor reports
        // success.
        reloadAfterChange(scope, projectId);
        feedback.success(t("llm.memory_import.succeeded"));
    } catch (...) {
        logThreadToolFailure(QStringLiteral("导入项目记忆失败"), std::current_exception());
        feedback.error(publicErrorMessage(std::current_exception()));
    }
}

QCoro::Task<void> ProjectMemoryHistoryDialog::runRebuild(Self self)
{
    ProviderContainer& scope = self->scope_;
    const QString projectId = self->projectId_;
    AppFeedbackNotifier& feedback = scope.read(appFeedbackProvider);
    ProjectMemoryService* service = scope.read(projectMemoryServiceProvider);
    ConfirmOptions options;
    options.cancelLabel = tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消"));
    options.confirmKey = QStringLiteral("llm_project_memory_rebuild_confirm");
    QCoro::Task<std::optional<bool>> asking = AppDialog::confirm(self, t("llm.memory_rebuild.confirm_title"),
        t("llm.memory_rebuild.confirm_message"), t("llm.memory_rebuild.confirm"), options);
    const std::optional<bool> answer = co_await asking;
    // Unlike the import, a yes is dropped here if the dialog went away while the question was
    // open. Once the rebuild has started the dialog is no longer needed, and the outcome is
    // reported either way.
    if (answer != true || !self)
        co_return;
    try {
        QCoro::Task<ProjectMemoryIndexRebuildReport> rebuilding = service->rebuildProjectMemoryIndex(projectId.toStdString());
        const ProjectMemoryIndexRebuildReport report = co_await rebuilding;
        reloadAfterChange(scope, projectId);
        feedback.success(tolvane::tr(QStringLiteral("llm.memory_rebuild.succeeded"), std::nullopt,
            {{QStringLiteral("scanned"), qint64(report.scannedItems)},
                {QStringLiteral("repaired"), qint64(report.repairedNormalizedItems)}}));
    } catch (...) {
        logThreadToolFailure(QStringLiteral("重建项目记忆索引失败"), std::current_exception());
        feedback.error(publicErrorMessage(std::current_exception()));
    }
}

// The argument must be one of the four parts; any other pointer, null included, would hide them
// all. The cast gives the braced list a single element type, without which the loop would not
// compile.
void ProjectMemoryHistoryDialog::showOnly(QWidget* shown)
{
    for (QWidget* part : {parts_.spinner, static_cast<QWidget*>(parts_.error), parts_.empty, parts_.list})
        part->setVisible(part == shown);
}

// Redraws everything from the provider's state. The error is tested first, so a failed reload puts
// its message in place of an earlier list; the spinner shows only when there is neither an error
// nor a value.
void ProjectMemoryHistoryDialog::render()
{
    const AsyncValue<ProjectMemoryHistory>& history = scope_.read(projectMemoryHistoryProvider(projectId_)).state();
    // Out of the tree at once, deleted later: a card's own click may have led here.
    clearLayout(parts_.listColumn);
    if (history.hasError()) {
        parts_.error->setText(publicErrorMessage(history.error()));
        showOnly(parts_.error);
        return;
    }
    const ProjectMemoryHistory* shown = history.valueOrNull();
    if (!shown) {
        showOnly(parts_.spinner);
        return;
    }
    if (shown->memories.empty()) {
        showOnly(parts_.empty);
        return;
    }
    // The clock is read once per redraw, so that all cards are judged against the same second and
    // two memories with equal expiry cannot differ in status.
    const std::int64_t now = clock().nowUtc().toSecsSinceEpoch();
    // The callback below captures the container behind this reference and a copy of the id, not
    // the dialog, so it remains usable after render() returns and after the dialog is gone.
    ProviderContainer& scope = scope_;
    const QString projectId = projectId_;
    for (const ProjectMemory& memory : shown->memories) {
        parts_.listColumn->addWidget(new MemoryHistoryItem(scope_, projectId_, memory, now,
            [&scope, projectId] { reloadAfterChange(scope, projectId); }));
    }
    showOnly(parts_.list);
}

} // namespace tolvane
