/*
 * Trims both texts and returns at the first failed check, so a user sees one message at a time.
 */
#include "features/lan_share/presentation/common/lan_password_rules.h"

#include "core/i18n/tr.h"

namespace tolvane {

std::optional<QString> lanPasswordError(const QString& password, const QString& confirmation)
{
    const QString typed = password.trimmed();
    if (typed.isEmpty())
        return tr(QStringLiteral("settings.lan.password_required"), QStringLiteral("请输入密码"));
    // Outer spaces don't count: 7 letters with 2 spaces on each side are 11 units, but 7 after
    // trimming, so they are refused. The fallback message spells out the 8 and must change along
    // with the constant.
    if (typed.size() < kLanPasswordMinLength)
        return tr(QStringLiteral("settings.lan.password_min_length"), QStringLiteral("密码至少需要 8 个字符"));
    if (typed != confirmation.trimmed())
        return tr(QStringLiteral("settings.lan.password_mismatch"), QStringLiteral("两次输入的密码不一致"));
    return std::nullopt;
}

} // namespace tolvane
