/*
 * Checks the local form rules as plain functions, with no page and no server. The registration,
 * sign-in and reset checks return an optional failure that is empty when the input passes, and one
 * helper reduces it to its fallback text for comparison. A check reports a single failure, so
 * inputs that are wrong in several fields also pin the order in which the fields are looked at.
 * Address validation and the password digest are tested on their own, because both depend on how
 * spaces are treated.
 */
#include "features/auth/presentation/login/login_input_rules.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Keeps the optional, so a passed check (nullopt) stays distinct from a failure whose text is
// empty.
std::optional<QString> fallbackOf(const std::optional<InputFailure>& failure)
{
    return failure ? std::optional<QString>(failure->fallback) : std::nullopt;
}

TEST(LoginInputRules, RegistrationChecksInOrder)
{
    const QString good = QStringLiteral("password");
    struct Case {
        const char* name;
        RegistrationInput input;
        std::optional<QString> failure;
    };
    // The inputs list the address, password, confirmation, whether a captcha is loaded, and its
    // answer. The "7 characters" row also has a differing confirmation and no captcha, yet expects
    // the length text, so length is checked before both.
    const Case cases[] = {
        {"all wrong: the address first", {{}, {}, QStringLiteral("x"), false, {}}, QStringLiteral("请填写邮箱")},
        {"no dot after @", {QStringLiteral("a@b"), good, good, true, QStringLiteral("1")}, QStringLiteral("请输入有效的邮箱地址")},
        {"space before @", {QStringLiteral("a b@c.d"), good, good, true, QStringLiteral("1")}, QStringLiteral("请输入有效的邮箱地址")},
        {"two @", {QStringLiteral("a@b@c.d"), good, good, true, QStringLiteral("1")}, QStringLiteral("请输入有效的邮箱地址")},
        {"no password", {QStringLiteral("a@b.c"), {}, {}, false, {}}, QStringLiteral("请填写密码")},
        {"7 characters", {QStringLiteral("a@b.c"), QStringLiteral("1234567"), QStringLiteral("x"), false, {}},
         QStringLiteral("密码长度不能少于 8 位")},
        {"8 UTF-16 units are enough", {QStringLiteral("a@b.c"), QStringLiteral("密码密码密码密码"), QStringLiteral("密码密码密码密码"), true, QStringLiteral("x")},
         std::nullopt},
        {"confirmation differs", {QStringLiteral("a@b.c"), good, QStringLiteral("password "), false, {}},
         QStringLiteral("两次密码输入不一致")},
        {"no captcha yet", {QStringLiteral("a@b.c"), good, good, false, QStringLiteral("ab")}, QStringLiteral("请输入验证码")},
        {"answer of spaces", {QStringLiteral("a@b.c"), good, good, true, QStringLiteral("   ")}, QStringLiteral("请输入验证码")},
        {"all good", {QStringLiteral("a@b.c"), good, good, true, QStringLiteral("ab")}, std::nullopt},
    };
    for (const Case& c : cases) {
        // The row's name is printed on a mismatch, as the rows share this one assertion.
        EXPECT_EQ(fallbackOf(registrationInputFailure(c.input)), c.failure) << c.name;
    }
}

TEST(LoginInputRules, SignInHasNoLengthCheckButNeedsACaptchaAnswer)
{
    const QString email = QStringLiteral("a@b.c");
    // A one-character password passes here, while registration asks for 8.
    EXPECT_EQ(signInInputFailure({email, QStringLiteral("x"), true, QStringLiteral("ab")}), std::nullopt);
    EXPECT_EQ(fallbackOf(signInInputFailure({email, QStringLiteral("x"), true, QStringLiteral("  ")})),
              QStringLiteral("请输入验证码"));
    EXPECT_EQ(fallbackOf(signInInputFailure({email, {}, true, QStringLiteral("ab")})), QStringLiteral("请填写密码"));
    EXPECT_EQ(fallbackOf(signInInputFailure({QStringLiteral("a@b"), QStringLiteral("x"), true, QStringLiteral("ab")})),
              QStringLiteral("请输入有效的邮箱地址"));
}

TEST(LoginInputRules, PasswordResetChecksInOrder)
{
    // A code of one space counts as missing. The password is also too short and the confirmation
    // differs, but the code is reported first; the calls below repair one field at a time to reach
    // the next check.
    EXPECT_EQ(fallbackOf(passwordResetInputFailure({QStringLiteral(" "), QStringLiteral("1"), QStringLiteral("2")})),
              QStringLiteral("请输入邮件中的重置代码"));
    EXPECT_EQ(fallbackOf(passwordResetInputFailure({QStringLiteral("c"), QStringLiteral("1234567"), QStringLiteral("2")})),
              QStringLiteral("密码长度不能少于 8 位"));
    EXPECT_EQ(fallbackOf(passwordResetInputFailure({QStringLiteral("c"), QStringLiteral("12345678"), QStringLiteral("2")})),
              QStringLiteral("两次密码输入不一致"));
    EXPECT_EQ(passwordResetInputFailure({QStringLiteral("c"), QStringLiteral("12345678"), QStringLiteral("12345678")}),
              std::nullopt);
}

TEST(LoginInputRules, AnAddressIsCheckedTrimmed)
{
    EXPECT_TRUE(isValidEmail(QStringLiteral("  a@b.c  ")));
    // A dot after the "@" is not enough when nothing stands around it.
    EXPECT_FALSE(isValidEmail(QStringLiteral("a@.")));
    EXPECT_FALSE(isValidEmail(QString()));
}

TEST(LoginInputRules, AnyWhiteSpaceInsideAnAddressMakesItInvalid)
{
    const struct {
        const char16_t* address;
        bool valid;
    } cases[] = {
        {u"a@b.c", true},
        {u"\u3000a@b.c\u00a0", true},  // trimmed first
        {u"a\u3000b@c.d", false},        // ideographic space
        {u"a@b\u00a0c.d", false},        // no-break space
        {u"a@b.c\u2003d", false},        // em space
        {u"a\u2028b@c.d", false},        // line separator
        {u"a b@c.d", false},
        {u"名字@例子.中国", true},
    };
    for (const auto& c : cases) {
        const QString address = QString::fromUtf16(c.address);
        EXPECT_EQ(isValidEmail(address), c.valid) << address.toStdString();
    }
}

TEST(LoginInputRules, TheDigestIsOfThePasswordAsTyped)
{
    // The expected digests are written out, so the function is not checked against its own result.
    EXPECT_EQ(passwordDigest(QStringLiteral("abc")),
              QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    // UTF-8 bytes, and the spaces count.
    EXPECT_EQ(passwordDigest(QStringLiteral("密码")),
              QStringLiteral("a621ab606db2a11f63edc576a729843b8269250dc324206871d90635ac5e531c"));
    // Trimming the password first would give the digest of "abc" and fail here.
    EXPECT_EQ(passwordDigest(QStringLiteral(" abc ")),
              QStringLiteral("3eaf1941003943dfaa935adecffcaaa217e290def6fb0181141ced6c9daabaad"));
}

}  // namespace
}  // namespace tolvane
