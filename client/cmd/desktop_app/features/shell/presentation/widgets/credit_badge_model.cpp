/*
 * Maps a balance value to the text, number and state the badge shows, then maps that state to a
 * spoken sentence and an icon name. Nothing is stored between calls, so calling the functions
 * again after a language change is enough to renew the texts.
 */
#include "features/shell/presentation/widgets/credit_badge_model.h"

#include "core/i18n/tr.h"

namespace tolvane {

CreditBadgeInputs creditBadgeInputs(const CreditBalanceValue& value)
{
    const std::optional<qint64> balance =
        value.hasValue() ? value.value() : std::optional<qint64>{};
    CreditBadgeInputs inputs;
    inputs.balanceText = tolvane::tr(
        QStringLiteral("auth.points.remaining"), QStringLiteral("剩余积分 {points}"),
        {{QStringLiteral("points"), balance ? QString::number(*balance) : QStringLiteral("—")}});
    // A missing balance becomes a dash in the text but 0 in the number, so only the text and the
    // state tell it from a real zero.
    inputs.balance = balance.value_or(0);
    // The error is tested first: a value that carries both an error and a balance shows as failed,
    // with that balance still in its text.
    if (value.hasError()) {
        inputs.state = PowerVisualState::error;
    } else if (value.isLoading() || !balance) {
        inputs.state = PowerVisualState::loading;
    } else {
        inputs.state = PowerVisualState::normal;
    }
    return inputs;
}

QString creditBadgeSpokenText(PowerVisualState state, const QString& balanceText)
{
    QString text;
    switch (state) {
    case PowerVisualState::loading:
        text = tolvane::tr(QStringLiteral("auth.points.loading"), QStringLiteral("正在读取积分"));
        break;
    case PowerVisualState::error:
        text = tolvane::tr(QStringLiteral("auth.points.error"), QStringLiteral("无法读取积分"));
        break;
    case PowerVisualState::disabled:
        text = tolvane::tr(QStringLiteral("auth.points.unavailable"), QStringLiteral("当前账户积分不可用"));
        break;
    // Normal, medium and low all land here and speak the balance itself.
    default:
        text = balanceText;
    }
    return text + tolvane::tr(QStringLiteral("auth.points.open_details"), QStringLiteral("，打开积分详情"));
}

QString creditBadgeIcon(PowerVisualState state)
{
    switch (state) {
    case PowerVisualState::medium:
        return QStringLiteral("info_outline");
    case PowerVisualState::low:
        return QStringLiteral("warning");
    case PowerVisualState::loading:
        return QStringLiteral("hourglass_empty");
    case PowerVisualState::error:
        return QStringLiteral("error_outline");
    case PowerVisualState::disabled:
        return QStringLiteral("block");
    default:
        return QStringLiteral("stars");
    }
}

}  // namespace tolvane
