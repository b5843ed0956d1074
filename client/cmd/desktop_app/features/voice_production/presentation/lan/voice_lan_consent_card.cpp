/*
 * Lays out one consent request as a framed column of texts with a row of three decision buttons
 * below. The constructor reads everything from the entry once, so the card does not follow later
 * changes: a new state or time needs a new card. A click only passes the button's decision to the
 * callback, and what happens next is up to the card's owner.
 */
#include "features/voice_production/presentation/lan/voice_lan_consent_card.h"

#include "features/voice_production/presentation/lan/voice_lan_keys.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QDateTime>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane::voice_production {

namespace {
namespace fvp = brivanta::facade::voice_production;
constexpr int kPadding = 12;
constexpr int kSpacing = 6;

QLabel* body(const QString& text)
{
    return themedLabel(text, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
}

// Converts the millisecond timestamp to the local time zone. The date follows the default locale's
// short format, while the time keeps the 24-hour "HH:mm" pattern in every locale.
QString expiryText(qint64 unixMs)
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(unixMs).toLocalTime();
    const QLocale locale;
    return locale.toString(local.date(), QLocale::ShortFormat) + QLatin1Char(' ') + locale.toString(local.time(), QStringLiteral("HH:mm"));
}
} // namespace

// The entry is needed only while the constructor runs, since the texts are copied into labels and
// the buttons keep a copy of the callback.
VoiceLanConsentCard::VoiceLanConsentCard(const VoiceLanEntry& entry, bool busy, qint64 now, Decide decide, QWidget* parent)
    : QFrame(parent)
{
    const auto& c = entry.consent;
    const QString consentId = QString::fromStdString(c.consent_id());
    setObjectName(QStringLiteral("voice_lan_card_") + consentId);
    setFrameShape(QFrame::StyledPanel);
    auto* column = columnLayout(this, {kPadding, kPadding, kPadding, kPadding}, kSpacing);
    const auto& lan = c.candidate().lan();
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("voice_production.lan.device"), QStringLiteral("设备：{device}"),
                                      {{QStringLiteral("device"), QString::fromStdString(lan.provider_node_id())}}),
        styleLook(&TextTheme::titleSmall, onSurface())));
    column->addWidget(body(tolvane::tr(QStringLiteral("voice_production.lan.model"), QStringLiteral("模型：{model}"),
        {{QStringLiteral("model"), QString::fromStdString(lan.model().model_id())}})));
    column->addWidget(body(tolvane::tr(QStringLiteral("voice_production.lan.contents"),
        QStringLiteral("本批 {count} 行，文本 {text} 字节，参考音频 {audio} 字节。"),
        {{QStringLiteral("count"), QString::number(c.line_count())}, {QStringLiteral("text"), QString::number(c.text_bytes())},
            {QStringLiteral("audio"), QString::number(c.reference_audio_bytes())}})));
    // This choice affects only the text; the buttons take their state from the entry's own checks
    // further down.
    column->addWidget(body(c.free_local_compute()
            ? tolvane::tr(QStringLiteral("voice_production.lan.notice"),
                  QStringLiteral("允许后，这批内容将发送到上面的局域网设备。此候选提供免费算力。"))
            : tolvane::tr(QStringLiteral("voice_production.lan.unavailable"),
                  QStringLiteral("当前候选不可批准，请选择仅用本机或刷新。"))));
    column->addWidget(body(tolvane::tr(QStringLiteral("voice_production.lan.expires"), QStringLiteral("有效期至 {time}"),
        {{QStringLiteral("time"), expiryText(c.expires_at_unix_ms())}})));
    // The voice sample notice appears only when the batch carries reference audio; with 0 bytes
    // there is nothing it could refer to.
    if (c.reference_audio_bytes() > 0) {
        column->addWidget(body(tolvane::tr(QStringLiteral("voice_production.lan.reference"),
            QStringLiteral("参考音频可能包含用于克隆音色的声音样本，也会发送给此设备。"))));
    }
    column->addWidget(body(tolvane::tr(QStringLiteral("voice_production.lan.always_notice"),
        QStringLiteral("选择始终允许后，当前空间发往此设备的语音制作文本和参考音频（包括音色克隆样本）不再逐批询问。重启后仍有效，可在下方撤销。"))));
    // The same `now` is used here and for the approval check, so the expiry notice and the buttons
    // judge the request at one moment.
    const bool pending = entry.pending(now);
    if (!pending) {
        column->addWidget(themedLabel(tolvane::tr(QStringLiteral("voice_production.lan.expired"), QStringLiteral("这份申请已失效，请刷新。")),
            styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return t.colorScheme.error; })));
    }
    // Both approving buttons share this condition, while keeping the batch local needs only a
    // pending request. A request that is pending but not approvable therefore still leaves "local"
    // enabled, and `busy` disables all three.
    const bool approvable = !busy && entry.approvable(now);
    auto* buttons = new QWidget;
    auto* row = new FlowLayout(8, 8, buttons);
    // Capturing by reference works here because the helper is called only inside this constructor,
    // while `row` and `decide` still exist.
    const auto add = [&](ButtonVariant variant, const QString& key, const QString& fallback, const QString& automation,
                         bool enabled, fvp::VoiceLANConsentDecision decision) {
        auto* button = appButton(variant, tolvane::tr(key, fallback), automation);
        button->setEnabled(enabled);
        // The click runs long after the constructor has returned, so the callback and the decision
        // are captured by value. With the card as context object, the connection ends when the
        // card is destroyed.
        connect(button, &QPushButton::clicked, this, [decide, decision] { decide(decision); });
        row->addWidget(button);
    };
    add(ButtonVariant::filled, QStringLiteral("voice_production.lan.approve"), QStringLiteral("允许本批发送"),
        VoiceLanKeys::approve(consentId), approvable, fvp::VOICE_LAN_CONSENT_DECISION_APPROVE);
    add(ButtonVariant::outlined, QStringLiteral("voice_production.lan.always"), QStringLiteral("对此设备始终允许"),
        VoiceLanKeys::always(consentId), approvable, fvp::VOICE_LAN_CONSENT_DECISION_APPROVE_ALWAYS);
    add(ButtonVariant::outlined, QStringLiteral("voice_production.lan.local"), QStringLiteral("本批仅用本机"),
        VoiceLanKeys::local(consentId), !busy && pending, fvp::VOICE_LAN_CONSENT_DECISION_KEEP_LOCAL);
    column->addWidget(buttons);
}

} // namespace tolvane::voice_production
