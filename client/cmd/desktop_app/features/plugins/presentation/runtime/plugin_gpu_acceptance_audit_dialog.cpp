/*
 * Lists the GPU acceptance records in a dialog and lets the user revoke an accepted one. The
 * content widget's state is records_, failed_ and revokingId_; the load and revoke coroutines
 * change these and then call showBody(), which builds the body anew from them. Reading and
 * revoking are done by functions passed in. A confirmed revoke loads the list again instead of
 * editing the record in place. The dialog can close during a wait, so the coroutines check a
 * QPointer before touching the widget again.
 */
#include "features/plugins/presentation/runtime/plugin_gpu_acceptance_audit_dialog.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_metrics.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/inset_outlined_box.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/window_height_share.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <stdexcept>

namespace tolvane {

namespace {

// Built on first use, so it does not depend on the order in which static objects are set up.
const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("PluginGPUAcceptanceAudit"));
    return log;
}

// Equal stretches above and below keep the content in the middle. The returned box has no parent
// until the caller places it in a layout.
QWidget* centred(QWidget* inner, QWidget* below = nullptr)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->addStretch(1);
    column->addWidget(inner, 0, Qt::AlignCenter);
    if (below) {
        column->addWidget(below, 0, Qt::AlignCenter);
    }
    column->addStretch(1);
    return box;
}

} // namespace

// `unknown` and values outside the enumeration share the last text, so the chip is not left empty.
QString pluginGPUAcceptanceStatusText(PluginGPUAcceptanceStatus status)
{
    switch (status) {
    case PluginGPUAcceptanceStatus::accepted:
        return tolvane::tr(QStringLiteral("plugin_manager.gpu_audit.status_accepted"), QStringLiteral("已接受"));
    case PluginGPUAcceptanceStatus::revoked:
        return tolvane::tr(QStringLiteral("plugin_manager.gpu_audit.status_revoked"), QStringLiteral("已撤回"));
    case PluginGPUAcceptanceStatus::invalidated:
        return tolvane::tr(QStringLiteral("plugin_manager.gpu_audit.status_invalidated"), QStringLiteral("已失效"));
    case PluginGPUAcceptanceStatus::unknown:
        break;
    }
    return tolvane::tr(QStringLiteral("plugin_manager.gpu_audit.status_unknown"), QStringLiteral("未知状态"));
}

// The first load starts inside the constructor, so the loader and the layout must be set in the
// initialiser list, before reload() runs.
PluginGPUAcceptanceAuditContent::PluginGPUAcceptanceAuditContent(PluginAcceptanceLoader load, PluginAcceptanceRevoker revoke)
    : load_(std::move(load)), revoke_(std::move(revoke)), column_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("plugin_gpu_audit_content"));
    column_->setContentsMargins(0, 0, 0, 0);
    reload();
}

void PluginGPUAcceptanceAuditContent::reload()
{
    launchGuarded(load());
}

QCoro::Task<void> PluginGPUAcceptanceAuditContent::load()
{
    // No records and no failure is how showBody() recognises a running load, so the spinner
    // replaces the old list or error before the wait begins.
    records_.reset();
    failed_ = false;
    showBody();
    QPointer self(this);
    // The copy lives in the coroutine's frame. If the widget is destroyed during the wait, load_
    // goes with it, but the loader still running does not.
    const PluginAcceptanceLoader loader = load_;
    try {
        auto records = co_await loader(QString());
        if (!self) {
            co_return;
        }
        self->records_ = std::move(records);
    } catch (const std::exception& error) {
        // Logged before the check on the widget, so a failed read is recorded even when the dialog
        // has been closed.
        logger().w(QStringLiteral("GPU 接受记录读取失败: ") + QString::fromUtf8(error.what()));
        if (!self) {
            co_return;
        }
        self->failed_ = true;
    }
    // Reached after success and after failure; showBody() picks the list or the error from the
    // fields.
    self->showBody();
}

// The record is taken by value because the showBody() call below discards the card, and with it
// the button whose handler held the record this call started from.
QCoro::Task<void> PluginGPUAcceptanceAuditContent::revoke(PluginGPUAcceptanceAuditRecord record)
{
    QPointer self(this);
    // Named before the wait: GCC 12 destroys the temporaries of a co_await expression twice, and
    // the options' label would lose a reference it never took.
    QString title = tolvane::tr(QStringLiteral("plugin_manager.gpu_audit.revoke_title"), QStringLiteral("撤回 GPU Runtime 接受"));
    QString message = tolvane::tr(QStringLiteral("plugin_manager.gpu_audit.revoke_message"),
        QStringLiteral("撤回后将禁止新的 GPU 下载和启动；已安装文件可保留，但插件会回退到 CPU。"));
    const DangerOptions options{.confirmLabel = tolvane::tr(QStringLiteral("plugin_manager.gpu_audit.revoke"),
                                                QStringLiteral("撤回接受")),
        .confirmKey = QStringLiteral("plugin_gpu_revoke_confirm")};
    auto asking = AppDialog::confirmDanger(this, std::move(title), std::move(message), options);
    const auto answer = co_await std::move(asking);
    // The widget is checked first, as it may have gone while the question was open. A dismissed
    // question gives an empty answer and counts as no.
    if (!self || answer != true) {
        co_return;
    }
    // Set only after the user agreed. The redraw puts a spinner in this record's card and disables
    // the other revoke buttons, so a second revoke cannot be started from the list meanwhile.
    revokingId_ = record.acceptanceId;
    showBody();
    try {
        const bool confirmed = co_await revoke_(record);
        if (!self) {
            co_return;
        }
        // A revoke that returns false takes the same path as one that throws: the catch below logs
        // it and shows the error.
        if (!confirmed) {
            throw std::runtime_error("GPU acceptance revoke was not confirmed");
        }
        // Must be cleared before load(), which draws the new cards itself; with the id still set,
        // their revoke buttons would come up disabled.
        self->revokingId_.reset();
        co_await self->load();
    } catch (const std::exception& error) {
        logger().w(QStringLiteral("GPU 接受撤回失败: ") + QString::fromUtf8(error.what()));
        if (self) {
            // After a failure the old list may no longer match what is stored, so it is dropped,
            // and the retry button reads it afresh.
            self->records_.reset();
            self->failed_ = true;
        }
    }
    // After a failure this is the step that replaces the cards and their spinner with the error
    // text.
    if (self) {
        self->revokingId_.reset();
        self->showBody();
    }
}

void PluginGPUAcceptanceAuditContent::showBody()
{
    // The old body is hidden at once but deleted later, because this can run inside the click
    // handler of a button within it, such as retry. Deleting it directly would destroy the button
    // while it is still emitting.
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    // Failure is tested first: records_ is unset then too, and the next branch would show a
    // spinner with nothing left to end it.
    if (failed_) {
        auto* retry = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
            QStringLiteral("plugin_gpu_audit_retry"));
        connect(retry, &QPushButton::clicked, this, [this] { reload(); });
        body_ = centred(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.gpu_audit.load_failed"),
                                        QStringLiteral("无法读取本机 GPU 接受审计记录。")),
                            styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("plugin_gpu_audit_failed")),
            retry);
    } else if (!records_) {
        // An unset records_ means still loading, while a set but empty list has its own text
        // below.
        body_ = centred(new CircularProgress(28, 3, schemeColorOf(&ColorScheme::primary)));
    } else if (records_->empty()) {
        body_ = centred(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.gpu_audit.empty"), QStringLiteral("暂无 GPU Runtime 接受记录。")),
            styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("plugin_gpu_audit_empty")));
    } else {
        auto* scroll = framelessScrollArea();
        auto* list = new QWidget;
        auto* cards = columnLayout(list, {0, 0, 0, 0}, 10);
        for (const auto& record : *records_) {
            cards->addWidget(card(record));
        }
        // Takes up the spare height, so a few cards stay at the top instead of spreading out.
        cards->addStretch(1);
        scroll->setWidget(list);
        body_ = scroll;
    }
    column_->addWidget(body_);
    // Makes the new body visible right away; a widget added to the layout of a visible parent
    // would otherwise wait for the event loop.
    body_->show();
}

// Reads revokingId_ while building, so a card shows a started or ended revoke only after
// showBody() has built it again.
QWidget* PluginGPUAcceptanceAuditContent::card(const PluginGPUAcceptanceAuditRecord& record)
{
    auto* box = new InsetOutlinedBox([](const ThemeData& theme) {
        return TintedBox::Look{theme.colorScheme.surfaceContainerLow, BorderSide{withAlpha(theme.colorScheme.outlineVariant, 0.6), 1}, 10};
    });
    box->setObjectName(QStringLiteral("plugin_gpu_acceptance_") + record.acceptanceId);
    auto* column = columnLayout(box, {14, 12, 14, 12}, 6);
    auto* title = rowLayout(8);
    title->addWidget(themedLabel(record.pluginId + QStringLiteral(" ") + record.pluginVersion,
        styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    auto* chip = themedLabel(pluginGPUAcceptanceStatusText(record.status), styleLook(&TextTheme::labelSmall, onSurfaceVariant()),
        QStringLiteral("plugin_gpu_acceptance_status"));
    chip->setWordWrap(false);
    title->addWidget(chip);
    title->addStretch(1);
    // Only an accepted record can be revoked; the other states get neither button nor spinner.
    if (record.status == PluginGPUAcceptanceStatus::accepted) {
        if (revokingId_ && *revokingId_ == record.acceptanceId) {
            title->addWidget(new CircularProgress(18, 2, schemeColorOf(&ColorScheme::primary)));
        } else {
            auto* revokeButton = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("plugin_manager.gpu_audit.revoke"), QStringLiteral("撤回接受")),
                QStringLiteral("plugin_gpu_acceptance_revoke_") + record.acceptanceId);
            setButtonGlyph(revokeButton, QStringLiteral("block"));
            // With accepted records A and B and a revoke of A running, A shows the spinner and B a
            // disabled button.
            revokeButton->setEnabled(!revokingId_);
            // The handler holds its own copy of the record, since records_ is cleared and refilled
            // by each load.
            connect(revokeButton, &QPushButton::clicked, this, [this, record] { launchGuarded(revoke(record)); });
            title->addWidget(revokeButton);
        }
    }
    column->addLayout(title);
    column->addWidget(themedLabel(record.releaseChannel + QStringLiteral("/") + record.releaseId + QStringLiteral(" · ") + record.agreementVersion,
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    auto* digests = themedLabel(QStringList({QStringLiteral("Agreement: ") + record.agreementId,
                                                QStringLiteral("Agreement SHA-256: ") + record.agreementSha256,
                                                QStringLiteral("Notices subject: ") + record.noticesSubjectSha256,
                                                QStringLiteral("Package index: ") + record.packageIndexSha256,
                                                QStringLiteral("Root package: ") + record.rootPackageSha256,
                                                QStringLiteral("Plan SHA-256: ") + record.planSha256})
                                    .join(QLatin1Char('\n')),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    // Lets the user select and copy the long digests.
    digests->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(digests);
    // A record without an acceptance time gets no line. The time is shown in the local zone, down
    // to milliseconds.
    if (record.acceptedAt) {
        column->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.gpu_audit.accepted_at"), QStringLiteral("接受时间：{time}"),
                                          {{QStringLiteral("time"), record.acceptedAt->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))}}),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    }
    if (!record.stateReason.isEmpty()) {
        column->addWidget(themedLabel(record.stateReason, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    }
    return box;
}

ResponsiveDialog* openPluginGPUAcceptanceAuditDialog(QWidget* parent, PluginAcceptanceLoader load, PluginAcceptanceRevoker revoke)
{
    // Loading begins here, before the dialog opens; the dialog appears with the spinner unless the
    // records are there already.
    auto* content = new PluginGPUAcceptanceAuditContent(std::move(load), std::move(revoke));
    // The first height is worked out for a window 720 high; followWindowHeight is then given the
    // same rule for the real window, so the two lines must use the same function.
    content->setFixedHeight(static_cast<int>(responsiveDialogMaxHeight(720)));
    followWindowHeight(content, parent, [](int window) { return static_cast<int>(responsiveDialogMaxHeight(window)); });
    auto* close = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.close"), QStringLiteral("关闭")),
        QStringLiteral("plugin_gpu_audit_close"));
    ResponsiveDialogSettings settings;
    settings.title = new DialogTitle(tolvane::tr(QStringLiteral("plugin_manager.gpu_audit.title"), QStringLiteral("GPU Runtime 接受记录")));
    settings.content = content;
    settings.actions = {close};
    auto* dialog = new ResponsiveDialog(parent, std::move(settings));
    dialog->setObjectName(QStringLiteral("plugin_gpu_audit_dialog"));
    // There is nothing to confirm here, so closing answers false.
    QObject::connect(close, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    dialog->open();
    return dialog;
}

} // namespace tolvane
