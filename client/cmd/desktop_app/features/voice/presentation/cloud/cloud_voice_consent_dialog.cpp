#include "features/voice/presentation/cloud/cloud_voice_consent_dialog.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/themed_text.h"

#include <QCoro/QCoroSignal>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

bool announces(const sp::VoiceCloudConsentChallenge& challenge, sp::VoiceCloudDataKind kind)
{
    const auto& kinds = challenge.data_kinds();
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

QLabel* paragraph(const QString& text, const QString& key)
{
    return themedLabel(text, styleLook(&TextTheme::bodyMedium, onSurface()), key);
}

} // namespace

QString cloudVoiceLimitsText(const sp::VoiceCloudSessionLimits& limits)
{
    const double minutes = double(limits.maximum_session_milliseconds()) / 60'000.0;
    return tolvane::tr(QStringLiteral("voice.cloud.consent_limits"),
        QStringLiteral("本次会话最多 {minutes} 分钟；每次模型响应最多 {tokens} 个输出 token。这不是整场总费用上限。"),
        {{QStringLiteral("minutes"), formatShortest(minutes)},
            {QStringLiteral("tokens"), QString::number(limits.maximum_response_output_tokens())}});
}

ResponsiveDialog* openCloudVoiceConsent(QWidget* parent, const sp::VoiceCloudConsentChallenge& challenge)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 12);
    const QString target = QString::fromStdString(challenge.target().provider_display_name()) + QStringLiteral(" · ")
        + QString::fromStdString(challenge.target().model_id());
    column->addWidget(themedLabel(target, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600),
        QStringLiteral("voice_cloud_consent_target")));
    column->addWidget(paragraph(tolvane::tr(QStringLiteral("voice.cloud.consent_audio"),
                                    QStringLiteral("确认后，本会话的实时麦克风音频将直接发送给上述第三方模型。拒绝不会录音或建立云端媒体。")),
        QStringLiteral("voice_cloud_consent_audio")));
    if (announces(challenge, sp::VOICE_CLOUD_DATA_KIND_CONVERSATION_TEXT)) {
        column->addWidget(paragraph(
            tolvane::tr(QStringLiteral("voice.cloud.consent_history"), QStringLiteral("本线程已有对话正文也会发送给该模型。")),
            QStringLiteral("voice_cloud_consent_history")));
    }
    if (announces(challenge, sp::VOICE_CLOUD_DATA_KIND_APPROVED_TOOL_RESULTS)) {
        column->addWidget(paragraph(tolvane::tr(QStringLiteral("voice.cloud.consent_tools"),
                                        QStringLiteral("工具结果只有通过现有资源权限及独立审批后才能发送；此次确认不批准所有工具或文件。")),
            QStringLiteral("voice_cloud_consent_tools")));
    }
    column->addWidget(paragraph(tolvane::tr(QStringLiteral("voice.cloud.consent_cost"),
                                    QStringLiteral("第三方使用您的 Provider 账户直接计费，不使用平台余额，也不提供金额硬上限。实际用量以供应商返回记录和账单为准；断线时用量可能暂时未知。")),
        QStringLiteral("voice_cloud_consent_cost")));
    column->addWidget(paragraph(cloudVoiceLimitsText(challenge.limits()), QStringLiteral("voice_cloud_consent_limits")));
    column->addWidget(paragraph(challenge.tool_policy() == sp::VOICE_CLOUD_TOOL_POLICY_PROTECTION_CHAT_ONLY
            ? tolvane::tr(QStringLiteral("voice.cloud.protection_chat"),
                  QStringLiteral("声纹保护开启：云实时没有本机同轮声纹证据，本模式仅聊天，不执行工具。"))
            : tolvane::tr(QStringLiteral("voice.cloud.protection_gates"),
                  QStringLiteral("声纹保护关闭：仍遵守账户、空间、Agent 权限和工具审批，不能绕过总路由策略。")),
        QStringLiteral("voice_cloud_consent_protection")));

    QPushButton* decline = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
        QStringLiteral("voice_cloud_consent_decline"));
    QPushButton* accept = appButton(ButtonVariant::filled,
        tolvane::tr(QStringLiteral("voice.cloud.consent_accept"), QStringLiteral("同意并开始")),
        QStringLiteral("voice_cloud_consent_accept"));
    ResponsiveDialogSettings settings;
    settings.title = new DialogTitle(
        tolvane::tr(QStringLiteral("voice.cloud.consent_title"), QStringLiteral("允许本次云端实时语音？")));
    settings.content = content;
    settings.actions = {decline, accept};
    settings.scrollable = true;
    settings.barrierDismissible = false;
    auto* dialog = new ResponsiveDialog(parent, settings);
    dialog->setObjectName(QStringLiteral("voice_cloud_consent"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(decline, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    QObject::connect(accept, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(true); });
    dialog->open();
    return dialog;
}

QCoro::Task<bool> confirmCloudVoice(QWidget* parent, sp::VoiceCloudConsentChallenge challenge)
{
    QPointer<ResponsiveDialog> dialog = openCloudVoiceConsent(parent, challenge);
    const std::optional<bool> answer = co_await qCoro(dialog.data(), &ResponsiveDialog::answered);
    // Closed without a button: a decline.
    co_return answer.value_or(false);
}

} // namespace tolvane
