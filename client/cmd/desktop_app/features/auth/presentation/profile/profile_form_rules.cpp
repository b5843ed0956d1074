/*
 * Checks the input of the profile dialogs without side effects, returning the first failure as
 * translated text. Missing input is tested before format, so an empty form asks for completion
 * rather than reporting a bad number.
 */
#include "features/auth/presentation/profile/profile_form_rules.h"

#include "core/i18n/tr.h"

#include <QRegularExpression>

namespace tolvane {

namespace {
QString incomplete()
{
    return tolvane::tr(QStringLiteral("auth.complete_information"), QStringLiteral("请填写完整信息"));
}
}  // namespace

// Blanks around the number are ignored: 17 digits and "x" between two spaces pass, 17 digits alone
// fail on length.
bool isValidIdCard(const QString& number)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{17}[\\dXx]$"));
    const QString trimmed = number.trimmed();
    return trimmed.size() == kIdCardLength && pattern.match(trimmed).hasMatch();
}

std::optional<QString> realNameFormError(const QString& name, const QString& idCardNumber)
{
    if (name.trimmed().isEmpty() || idCardNumber.trimmed().isEmpty()) {
        return incomplete();
    }
    if (!isValidIdCard(idCardNumber)) {
        return tolvane::tr(QStringLiteral("auth.id_card_invalid"), QStringLiteral("身份证号码格式不正确"));
    }
    return std::nullopt;
}

// Length comes before equality: a new password of 7 characters gets the length message even if the
// confirmation differs too. The current password is only checked for being empty.
std::optional<QString> passwordChangeError(const QString& current, const QString& next, const QString& confirmation)
{
    if (current.isEmpty() || next.isEmpty() || confirmation.isEmpty()) {
        return incomplete();
    }
    if (next.size() < kPasswordMinLength) {
        return tolvane::tr(QStringLiteral("auth.password_min_length"), QStringLiteral("新密码长度不能少于 8 位"));
    }
    if (next != confirmation) {
        return tolvane::tr(QStringLiteral("auth.password_mismatch"), QStringLiteral("两次密码输入不一致"));
    }
    return std::nullopt;
}

std::optional<QString> accountDeletionError(const QString& password, const QString& confirmation)
{
    if (password.isEmpty()) {
        return tolvane::tr(QStringLiteral("auth.password_required"), QStringLiteral("请输入密码"));
    }
    // Case counts, outer blanks do not: " DELETE MY ACCOUNT " passes, "delete my account" fails.
    // The fallback message spells the phrase out, so it has to change along with the constant.
    if (confirmation.trimmed() != QLatin1String(kDeleteAccountConfirmation)) {
        return tolvane::tr(QStringLiteral("auth.delete_confirmation_invalid"),
                           QStringLiteral("请输入正确的确认字符串: DELETE MY ACCOUNT"));
    }
    return std::nullopt;
}

}  // namespace tolvane
