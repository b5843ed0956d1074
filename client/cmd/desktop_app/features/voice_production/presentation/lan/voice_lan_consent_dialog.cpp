/*
 * Shows the consent requests of a project and the devices that are always allowed, and sends the
 * user's decisions and revocations. A provider notification runs bind(), which points the watch at
 * the provider's current object and has rebuild() redraw everything from one state. Clicks return
 * an index to decide() or revoke(), which look the item up in the state of that moment and report
 * the outcome as a message. sameScope() guards both the drawing and those messages, because
 * account or space can change while the dialog is open.
 */
#include "features/voice_production/presentation/lan/voice_lan_consent_dialog.h"

#include "features/voice_production/presentation/lan/voice_lan_consent_card.h"
#include "features/voice_production/state/lan/voice_lan_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/themed_text.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane::voice_production {

namespace {
namespace fvp = brivanta::facade::voice_production;
constexpr int kVoiceLanConsentSpacing = 10;

QLabel* note(const QString& key, const QString& fallback)
{
    return themedLabel(tolvane::tr(key, fallback), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
}
} // namespace

// The column has to exist before bind(), since the rebuild clears and fills it. The direct bind()
// call provides the first content without waiting for a notification. The container is held by
// reference and must outlive this widget.
VoiceLanConsentDialogBody::VoiceLanConsentDialogBody(ProviderContainer& scope, QString projectId,
    CapabilityRoutingScope opened, QWidget* parent)
    : QWidget(parent), scope_(scope), projectId_(std::move(projectId)), opened_(std::move(opened))
{
    setObjectName(QStringLiteral("voice_lan_dialog_body"));
    column_ = columnLayout(this, {0, 0, 0, 0}, kVoiceLanConsentSpacing);
    providerWatch_ = scope_.listen(voiceLanProvider(projectId_), this, [this] { bind(); });
    bind();
}

// A missing current scope counts as a change too, so having no scope is treated like being in
// another one.
bool VoiceLanConsentDialogBody::sameScope() const
{
    const auto current = scope_.read(capabilityRoutingScopeProvider);
    return current && *current == opened_;
}

// Reads the provider afresh each time, so the watch follows the object it holds now; the rebuild
// comes after that, or it would draw from the previous one.
void VoiceLanConsentDialogBody::bind()
{
    lan_.follow(&scope_.read(voiceLanProvider(projectId_)));
    rebuild();
}

// Qt also sends show events when a minimised window is restored, so shown() can run more than once
// for one opened dialog.
void VoiceLanConsentDialogBody::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    lan_.shown();
}

void VoiceLanConsentDialogBody::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    lan_.hidden();
}

// Throws away all widgets and creates them again, which keeps the indexes captured by the buttons
// in line with the state just drawn.
void VoiceLanConsentDialogBody::rebuild()
{
    clearLayout(column_);
    // Without a followed object, or under another scope, the live state is not read at all, so its
    // requests and grants cannot reach the screen. The state is held as a copy, which keeps this
    // pass consistent.
    const VoiceLanState state = lan_ && sameScope() ? lan_->state() : VoiceLanState::unavailable();
    const bool busy = state.phase == VoiceLanPhase::submitting;
    // Gates the status notes about grants. While the phase itself is loading or failed, the switch
    // below already shows a note, and this avoids a second one.
    const bool live = state.phase == VoiceLanPhase::ready || busy;
    switch (state.phase) {
    case VoiceLanPhase::unavailable:
        column_->addWidget(note(QStringLiteral("voice_production.lan.scope_changed"),
            QStringLiteral("账户或空间已变化，请关闭后重新打开。")));
        break;
    case VoiceLanPhase::failed:
        column_->addWidget(note(QStringLiteral("voice_production.lan.load_failed"), QStringLiteral("局域网合成申请读取失败")));
        break;
    case VoiceLanPhase::loading:
        column_->addWidget(note(QStringLiteral("common.loading"), QStringLiteral("正在加载")));
        break;
    // Handles the remaining phases, including ready and submitting. A failed or running load is
    // checked before the entries, so for a project its note replaces the cards. With an empty
    // project id those notes and the "no requests" note are skipped, which leaves the dialog to
    // the grants, though entries would still be drawn.
    default:
        if (!projectId_.isEmpty() && state.entriesLoad == VoiceLanLoad::failed) {
            column_->addWidget(note(QStringLiteral("voice_production.lan.load_failed"), QStringLiteral("局域网合成申请读取失败")));
        } else if (!projectId_.isEmpty() && state.entriesLoad == VoiceLanLoad::loading) {
            column_->addWidget(note(QStringLiteral("common.loading"), QStringLiteral("正在加载")));
        } else if (!state.entries.empty()) {
            // One reading of the clock serves all cards, so two requests with the same expiry
            // cannot be judged differently in one pass.
            const qint64 now = lan_->now();
            for (int i = 0; i < static_cast<int>(state.entries.size()); ++i) {
                // The callback holds the position, not the entry; decide() fetches the entry when
                // the click arrives.
                column_->addWidget(new VoiceLanConsentCard(state.entries[i], busy, now,
                    [this, i](fvp::VoiceLANConsentDecision d) { decide(i, d); }));
            }
        } else if (!projectId_.isEmpty()) {
            column_->addWidget(note(QStringLiteral("voice_production.lan.empty"), QStringLiteral("当前没有待确认的批次")));
        }
    }
    if (live) {
        if (state.grantsLoad == VoiceLanLoad::loading) {
            column_->addWidget(note(QStringLiteral("common.loading"), QStringLiteral("正在加载")));
        } else if (state.grantsLoad == VoiceLanLoad::failed) {
            column_->addWidget(note(QStringLiteral("voice_production.lan.grants_failed"),
                QStringLiteral("永久允许的设备读取失败，请重试。")));
        } else if (projectId_.isEmpty() && state.grants.empty()) {
            column_->addWidget(note(QStringLiteral("voice_production.lan.grants_empty"),
                QStringLiteral("当前空间没有永久允许的设备")));
        }
    }
    // Not tied to `live`: grants the state still holds are listed in a failed or loading phase as
    // well.
    if (!state.grants.empty()) {
        column_->addWidget(themedLabel(tolvane::tr(QStringLiteral("voice_production.lan.grants"),
                                           QStringLiteral("当前空间始终允许的设备")),
            styleLook(&TextTheme::titleSmall, onSurface())));
        column_->addWidget(note(QStringLiteral("voice_production.lan.revoke_notice"),
            QStringLiteral("撤销后，新批次将重新询问。正在发送的批次会尝试取消，但已发送的内容无法收回。")));
        for (int i = 0; i < static_cast<int>(state.grants.size()); ++i) {
            const auto& grant = state.grants[i].grant;
            auto* row = new QHBoxLayout;
            // The stretch of 1 gives the device name all spare width and pushes the revoke button
            // to the end of the row.
            row->addWidget(themedLabel(QString::fromStdString(grant.provider_node_id()),
                               styleLook(&TextTheme::bodyMedium, onSurface())),
                1);
            auto* revoke = appButton(ButtonVariant::text,
                tolvane::tr(QStringLiteral("voice_production.lan.revoke"), QStringLiteral("撤销永久允许")),
                QStringLiteral("voice_lan_revoke_") + QString::fromStdString(grant.grant_id()));
            revoke->setEnabled(!busy);
            // `this->` is required, because the local button pointer `revoke` hides the method of
            // that name.
            connect(revoke, &QPushButton::clicked, this, [this, i] { this->revoke(i); });
            row->addWidget(revoke);
            column_->addLayout(row);
        }
    }
    // One button covers all three failures. If the requests loaded but the grants did not, the
    // cards stay visible and the retry appears below the grants' error note.
    if (state.phase == VoiceLanPhase::failed || state.entriesLoad == VoiceLanLoad::failed
        || state.grantsLoad == VoiceLanLoad::failed) {
        auto* retry = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
            QStringLiteral("voice_lan_refresh"));
        retry->setEnabled(!busy);
        connect(retry, &QPushButton::clicked, this, [this] {
            // Checked again at click time, since the watch may have lost its object after the
            // button was drawn.
            if (lan_) {
                launchGuarded(lan_->reload());
            }
        });
        column_->addWidget(retry, 0, Qt::AlignLeft);
    }
}

// Checks the index against the current state, as the list can have shrunk since the card was
// drawn: index 2 with two entries left returns without sending. The decision arrives as a plain
// number and is cast back to the protocol's enumeration.
void VoiceLanConsentDialogBody::decide(int index, int decision)
{
    if (!lan_ || index >= static_cast<int>(lan_->state().entries.size())) {
        return;
    }
    const auto d = static_cast<fvp::VoiceLANConsentDecision>(decision);
    launchGuarded(this, lan_->decide(lan_->state().entries[index], d), [this, d](bool confirmed) {
        // The scope is compared again because it can change while the request is under way; the
        // result then belongs to the earlier space and no message is shown.
        if (!sameScope()) {
            return;
        }
        if (!confirmed) {
            // An unconfirmed result gets the same error text for all decisions. On success only
            // "always" has its own message; approving one batch and keeping it local share the
            // last one.
            ScaffoldMessengerX::showError(this, tolvane::tr(QStringLiteral("voice_production.lan.failed"),
                QStringLiteral("申请已变化或提交失败，请刷新后重试。")));
        } else if (d == fvp::VOICE_LAN_CONSENT_DECISION_APPROVE_ALWAYS) {
            ScaffoldMessengerX::showSuccess(this, tolvane::tr(QStringLiteral("voice_production.lan.always_saved"),
                QStringLiteral("已保存对此设备的永久允许")));
        } else {
            ScaffoldMessengerX::showSuccess(this, tolvane::tr(QStringLiteral("voice_production.lan.saved"),
                QStringLiteral("本批决定已保存")));
        }
    });
}

// Follows the same steps as decide(): look up the grant by its current position, send, then report
// only if the scope is still the one the dialog was opened under.
void VoiceLanConsentDialogBody::revoke(int index)
{
    if (!lan_ || index >= static_cast<int>(lan_->state().grants.size())) {
        return;
    }
    launchGuarded(this, lan_->revoke(lan_->state().grants[index]), [this](bool confirmed) {
        if (!sameScope()) {
            return;
        }
        if (confirmed) {
            ScaffoldMessengerX::showSuccess(this, tolvane::tr(QStringLiteral("voice_production.lan.revoked"),
                QStringLiteral("已撤销对此设备的永久允许")));
        } else {
            ScaffoldMessengerX::showError(this, tolvane::tr(QStringLiteral("voice_production.lan.failed"),
                QStringLiteral("申请已变化或提交失败，请刷新后重试。")));
        }
    });
}

// Builds the body and the close button first, because the settings must hold both before the
// dialog is constructed.
ResponsiveDialog* VoiceLanConsentDialogBody::open(QWidget* parent, ProviderContainer& scope, const QString& projectId,
    const CapabilityRoutingScope& opened)
{
    auto* body = new VoiceLanConsentDialogBody(scope, projectId, opened);
    auto* close = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.close"), QStringLiteral("关闭")),
        QStringLiteral("voice_lan_close"));
    ResponsiveDialogSettings settings;
    settings.title = themedLabel(tolvane::tr(QStringLiteral("voice_production.lan.title"), QStringLiteral("局域网语音授权")),
        styleLook(&TextTheme::titleLarge, onSurface()));
    settings.content = body;
    settings.actions = {close};
    settings.scrollable = true;
    auto* dialog = new ResponsiveDialog(parent, settings);
    dialog->setObjectName(QStringLiteral("voice_lan_dialog"));
    // Qt deletes the dialog when it closes, so a caller must not use the returned pointer after
    // that without a guard such as QPointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Closing carries no result: decisions and revocations are sent at the moment of their click,
    // so nothing is left to hand over here.
    QObject::connect(close, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(std::nullopt); });
    dialog->open();
    return dialog;
}

} // namespace tolvane::voice_production
