/*
 * Lets the user export a diagnostic archive from a card with two content switches and a button. A
 * click starts a coroutine that locks the controls, has the gateway generate the bundle, asks for
 * a target path and writes the file on a worker thread. The card can be destroyed at any of these
 * suspensions, so each is followed by a check before the card is used again. Success, failure and
 * a cancelled dialog all end by unlocking the controls.
 */
#include "features/settings/diagnostics/view/diagnostic_bundle_card.h"

#include "features/settings/diagnostics/state/diagnostic_texts.h"
#include "features/settings/diagnostics/state/diagnostics_providers.h"
#include "features/settings/page_parts/settings_page_parts.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/file/utils/file_access_error.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/state/provider_container.h"
#include "core/state/ref.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/save_path_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger instance(QStringLiteral("DiagnosticBundle"));
    return instance;
}

// Adds one labelled switch to the card and returns it, so that the constructor can connect it and
// setExporting() can disable it. The title also serves as the accessible name, since the visible
// label is a separate widget.
AppSwitch* switchRow(QVBoxLayout* body, const QString& title, const QString& subtitle, const QString& key, bool on)
{
    auto* row = rowLayout(12);
    auto* texts = columnLayout(2);
    texts->addWidget(settingsBodyText(title));
    texts->addWidget(settingsMutedText(subtitle, true));
    row->addLayout(texts, 1);
    auto* toggle = new AppSwitch;
    toggle->setObjectName(key);
    toggle->setAccessibleName(title);
    toggle->setChecked(on);
    row->addWidget(toggle, 0, Qt::AlignVCenter);
    body->addLayout(row);
    return toggle;
}

} // namespace

// The save dialog is reached through a provider, so the export code knows only a function from
// parent, title and suggested name to an optional path. The default offers zip files only.
const Provider<BundleSavePicker> diagnosticBundleSavePickerProvider{"diagnosticBundleSavePickerProvider", [](Ref&) {
    return BundleSavePicker([](QPointer<QWidget> parent, QString title, QString suggestedName) {
        return pickSavePath(std::move(parent), std::move(title), std::move(suggestedName), {QStringLiteral("zip")});
    });
}};

DiagnosticBundleCard::DiagnosticBundleCard(ProviderContainer& scope, QWidget* parent)
    : QFrame(parent), scope_(scope)
{
    setProperty("role", QStringLiteral("card"));
    setObjectName(QStringLiteral("diagnostics_bundle_card"));
    auto* body = columnLayout(this, {16, 16, 16, 16}, 10);
    body->addWidget(settingsCardTitle(t("settings.diagnostics.bundle.title")));
    body->addWidget(settingsMutedText(t("settings.diagnostics.bundle.description")));
    knowledge_ = switchRow(body, t("settings.diagnostics.bundle.knowledge"), t("settings.diagnostics.bundle.knowledge.desc"),
        QStringLiteral("diagnostics_bundle_knowledge"), includeKnowledge_);
    tasks_ = switchRow(body, t("settings.diagnostics.bundle.tasks"), t("settings.diagnostics.bundle.tasks.desc"),
        QStringLiteral("diagnostics_bundle_tasks"), includeTasks_);
    // Connected after switchRow() has set the starting positions from these same members, so only
    // later changes arrive here.
    connect(knowledge_, &AppSwitch::toggled, this, [this](bool on) { includeKnowledge_ = on; });
    connect(tasks_, &AppSwitch::toggled, this, [this](bool on) { includeTasks_ = on; });
    button_ = appButton(ButtonVariant::filled, t("settings.diagnostics.bundle.export"),
        QStringLiteral("diagnostics_bundle_export"));
    setButtonIcon(button_, AppIcon::download);
    connect(button_, &QPushButton::clicked, this, [this] {
        // One export at a time: exportBundle() sets the flag in its first step and clears it in
        // its last.
        if (!exporting_) {
            launchGuarded(exportBundle());
        }
    });
    auto* row = new QHBoxLayout;
    row->addWidget(button_);
    row->addStretch(1);
    body->addLayout(row);
}

// Flag, switches and button change together, so the card cannot show one state while the click
// handler acts on another.
void DiagnosticBundleCard::setExporting(bool exporting)
{
    exporting_ = exporting;
    knowledge_->setEnabled(!exporting);
    tasks_->setEnabled(!exporting);
    button_->setEnabled(!exporting);
    button_->setText(exporting ? t("settings.diagnostics.bundle.exporting") : t("settings.diagnostics.bundle.export"));
    setButtonIcon(button_, exporting ? AppIcon::hourglass : AppIcon::download);
}

QCoro::Task<void> DiagnosticBundleCard::exportBundle()
{
    setExporting(true);
    // Turns null when the card is destroyed, while the coroutine itself runs on. Test it after
    // every co_await before using a member.
    QPointer<DiagnosticBundleCard> self(this);
    // Everything the export needs from the scope is fetched before the first suspension, so later
    // steps do not go through the card for it. The shared pointer also keeps the gateway alive
    // during the call.
    std::shared_ptr<const NodeAgentDiagnosticBundleGateway> gateway = scope_.read(nodeAgentDiagnosticBundleGatewayProvider);
    BundleSavePicker picker = scope_.read(diagnosticBundleSavePickerProvider);
    AppFeedbackNotifier* feedback = &scope_.read(appFeedbackProvider);
    // Copies fix the choice at the start of this export.
    const bool knowledge = includeKnowledge_;
    const bool tasks = includeTasks_;
    bool failed = false;
    try {
        QCoro::Task<DiagnosticBundle> generating = gateway->generate(knowledge, tasks);
        DiagnosticBundle bundle = co_await std::move(generating);
        // With the card gone there is no parent for the dialog, so the bundle is dropped and
        // nothing is written.
        if (!self) {
            co_return;
        }
        // The name is derived from the bundle's own creation time, not from the moment of saving.
        // No microseconds are passed, so it ends in milliseconds.
        QCoro::Task<std::optional<QString>> picking =
            picker(self.data(), t("settings.diagnostics.bundle.save"), diagnosticBundleFileName(bundle.generatedAt));
        std::optional<QString> path = co_await std::move(picking);
        if (!self) {
            co_return;
        }
        // No path means the dialog was cancelled: neither message appears, and the controls are
        // unlocked below.
        if (path) {
            // The file the user chose: the save dialog has asked before replacing one. Written off
            // the UI thread through a temporary file renamed over it, so a failed write leaves the
            // old file, or nothing, behind.
            QCoro::Task<void> writing = runOnWorker([target = *path, bytes = bundle.bytes] {
                // Works on its own copies of path and bytes, so the worker thread touches neither
                // the card nor the bundle.
                QSaveFile file(target);
                // The chain stops at the first failed step, and a short write counts as failure,
                // so commit() runs only after all bytes were accepted. Without a commit, QSaveFile
                // discards its temporary file.
                if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
                    throw fileAccessError(file, target, FileAccess::write);
                }
            });
            co_await std::move(writing);
            // The file is already in place here; a vanished card only means that no success is
            // logged or shown.
            if (!self) {
                co_return;
            }
            logger().i(QStringLiteral("diagnostic bundle saved (%1 bytes)").arg(bundle.bytes.size()));
            feedback->success(t("settings.diagnostics.bundle.success"));
        }
    } catch (...) {
        // Only noted here: the step that threw may have outlasted the card, so the message waits
        // for the check below.
        failed = true;
        logger().w(QStringLiteral("diagnostic bundle export failed"), {.error = LogError(std::current_exception())});
    }
    if (!self) {
        co_return;
    }
    if (failed) {
        feedback->error(t("settings.diagnostics.bundle.failure"));
    }
    // Reached on every path where the card still exists; an early return before this would leave
    // the switches and the button disabled.
    setExporting(false);
    // Emitted after the unlocking, so a listener finds the card ready for another export. It tells
    // that the export ended, not that a file was saved.
    emit exportFinished();
}

} // namespace tolvane
