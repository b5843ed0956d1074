#include "features/lan_share/presentation/access_control/peer_access_control_dialog.h"

#include "features/lan_share/state/access_control_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace tolvane {

namespace {

const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("LanPeerAccessControl"));
    return logger;
}

QLineEdit* field(const QString& key, const QString& hint, const QString& text, int maxLength)
{
    auto* edit = new QLineEdit(text);
    edit->setObjectName(key);
    edit->setPlaceholderText(hint);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    applyInputLook(edit);
    return edit;
}

} // namespace

bool isAcceptableAccessAddress(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return true;
    QHostAddress address;
    if (!address.setAddress(trimmed))
        return false;
    // QHostAddress also reads shortened dotted forms ("192.168.1"); only the full four parts count.
    if (address.protocol() == QAbstractSocket::IPv4Protocol)
        return trimmed.count(QLatin1Char('.')) == 3;
    return address.protocol() == QAbstractSocket::IPv6Protocol;
}

PeerAccessControlForm::PeerAccessControlForm(const QString& peerLabel, const std::optional<PeerAccessControlRecord>& record,
    const QString& initialNodeId, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("access-control-form"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 6);
    if (!peerLabel.isEmpty())
        column->addWidget(themedElidedLabel(peerLabel, 2, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, QFont::DemiBold),
            QStringLiteral("access-control-peer")));
    auto label = [column](const QString& text) { column->addWidget(themedLabel(text, sizeLook(12, QFont::Medium, onSurfaceVariant()))); };
    label(t("lan.node_id", "节点 ID"));
    nodeId_ = field(QStringLiteral("access-control-node-id"), t("lan.node_id_hint", "例如：node-abc123"),
        record ? record->nodeId : initialNodeId, kAccessNodeIdMaxLength);
    column->addWidget(nodeId_);
    label(t("lan.ip_address", "IP 地址"));
    ip_ = field(QStringLiteral("access-control-ip"), QStringLiteral("192.168.1.20 / 2001:db8::1"), record ? record->ipAddress : QString(), 0);
    column->addWidget(ip_);
    ipError_ = themedLabel(t("lan.ip_address_invalid", "请输入有效的 IPv4 或 IPv6 地址"),
        styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return t.colorScheme.error; }), QStringLiteral("access-control-ip-error"));
    ipError_->hide();
    column->addWidget(ipError_);
    auto* modes = rowLayout(8);
    deny_ = appButton(ButtonVariant::filterChip, t("lan.blacklist", "黑名单"), QStringLiteral("access-control-deny"));
    allow_ = appButton(ButtonVariant::filterChip, t("lan.whitelist", "白名单"), QStringLiteral("access-control-allow"));
    setButtonGlyph(deny_, QStringLiteral("block"));
    setButtonGlyph(allow_, QStringLiteral("verified_user"));
    for (QPushButton* chip : {deny_, allow_}) {
        chip->setCheckable(true);
        modes->addWidget(chip);
    }
    modes->addStretch();
    connect(deny_, &QPushButton::clicked, this, [this] { setMode(PeerAccessMode::deny); });
    connect(allow_, &QPushButton::clicked, this, [this] { setMode(PeerAccessMode::allow); });
    column->addSpacing(4);
    column->addLayout(modes);
    label(t("lan.note_optional", "备注（可选）"));
    note_ = field(QStringLiteral("access-control-note"), t("lan.note_hint", "例如：办公电脑、异常访问来源"),
        record ? record->note : QString(), kAccessNoteMaxLength);
    column->addWidget(note_);
    setMode(record ? record->mode : PeerAccessMode::deny);
    connect(ip_, &QLineEdit::textChanged, ipError_, [this] { ipError_->hide(); });
}

void PeerAccessControlForm::setMode(PeerAccessMode mode)
{
    mode_ = mode;
    deny_->setChecked(mode == PeerAccessMode::deny);
    allow_->setChecked(mode == PeerAccessMode::allow);
}

bool PeerAccessControlForm::validate()
{
    const bool ok = isAcceptableAccessAddress(ip_->text());
    ipError_->setVisible(!ok);
    return ok;
}

QCoro::Task<std::optional<bool>> showPeerAccessControlDialog(QWidget* parent, ProviderContainer& scope, QString peerLabel,
    std::optional<PeerAccessControlRecord> record, QString initialNodeId)
{
    auto* form = new PeerAccessControlForm(peerLabel, record, initialNodeId);
    const QString title = record ? t("lan.edit_access_control", "编辑访问规则")
                                 : t("lan.add_access_control", "添加访问规则");
    auto* cancel = appButton(ButtonVariant::text, t("common.cancel", "取消"), QStringLiteral("access-control-cancel"));
    auto* save = appButton(ButtonVariant::filled, t("common.save", "保存"), QStringLiteral("access-control-save"));
    QPointer<ResponsiveDialog> dialog =
        new ResponsiveDialog(parent, titledDialogSettings(title, form, {cancel, save}, {.scrollable = true}));
    dialog->setObjectName(QStringLiteral("access-control-dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto saving = std::make_shared<bool>(false);
    const QString recordId = record ? record->recordId : QString();
    const PeerAccessControlRepository* repository = scope.read(peerAccessControlRepositoryProvider);
    AppFeedbackNotifier* feedback = &scope.read(appFeedbackProvider);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    QObject::connect(save, &QPushButton::clicked, dialog, [=] {
        if (*saving || !form->validate())
            return;
        const QString nodeId = form->nodeIdField()->text().trimmed();
        const QString ip = form->ipField()->text().trimmed();
        if (nodeId.isEmpty() && ip.isEmpty()) {
            feedback->warning(t("lan.access_control_target_required", "节点 ID 和 IP 地址至少填写一个"));
            return;
        }
        *saving = true;
        save->setEnabled(false);
        cancel->setEnabled(false);
        PeerAccessControlRecord rule{recordId, nodeId, ip, QString(), form->mode(), form->noteField()->text().trimmed(), std::nullopt};
        auto run = [=]() -> QCoro::Task<void> {
            try {
                co_await repository->save(rule);
                if (dialog) {
                    dialog->finishWith(true);
                    feedback->success(t("lan.access_control_saved", "访问控制设置成功"));
                }
            } catch (...) {
                log().w(QStringLiteral("saving an access rule failed"), {.error = std::current_exception()});
                if (dialog) {
                    feedback->error(t("lan.access_control_failed", "设置失败：{error}",
                        {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}));
                    *saving = false;
                    save->setEnabled(true);
                    cancel->setEnabled(true);
                }
            }
        };
        launchGuarded(run);
    });
    dialog->open();
    const std::optional<bool> answer = co_await AppDialog::answerOf(dialog);
    co_return answer == true ? std::optional<bool>(true) : std::nullopt;
}

} // namespace tolvane
