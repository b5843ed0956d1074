#include "core/log/log_sanitizer.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

using tolvane::sanitizeLogText;

namespace {

struct Case {
    const char* name;
    QString input;
    QString expected;
};

TEST(SanitizeLogText, RedactsInItsFixedOrder)
{
    const Case cases[] = {
        // 1. private keys, across lines, any label, case ignored
        {"pem", "k:\n-----BEGIN RSA PRIVATE KEY-----\nMIIE\nab==\n-----END EC PRIVATE KEY-----\nok",
         "k:\n<private-key-redacted>\nok"},
        {"pem lower case", "-----begin private key-----x-----end private key----- tail",
         "<private-key-redacted> tail"},
        {"public key kept", "-----BEGIN PUBLIC KEY-----x-----END PUBLIC KEY-----",
         "-----BEGIN PUBLIC KEY-----x-----END PUBLIC KEY-----"},
        // 2. then 3: the scheme word becomes the header's value
        {"authorization header", "Authorization: Bearer abc.DEF-123/+=", "Authorization=<redacted> <redacted>"},
        {"basic scheme as written", "using basic dXNlcjpwYXNz now", "using basic <redacted> now"},
        // 3. key names
        {"quoted value with blank", "password = \"a b c\" next", "password=<redacted> next"},
        {"single quoted", "client-secret:'s p';x", "client-secret=<redacted>;x"},
        {"value up to comma", "API_KEY : xyz, other", "API_KEY=<redacted>, other"},
        {"run together", "accesstoken=abc refresh-token=def", "accesstoken=<redacted> refresh-token=<redacted>"},
        {"lone token kept", "token=abc", "token=abc"},
        {"key name inside a word kept", "secretary=bob my_password=x", "secretary=bob my_password=x"},
        {"after chinese text", QString::fromUtf8("登录失败password=hunter2"),
         QString::fromUtf8("登录失败password=<redacted>")},
        // 4. credential prefixes at a word start
        {"ordinary word with prefix", "skipping upload", "<credential-redacted> upload"},
        {"prefix inside a word", "taskforce ready", "taskforce ready"},
        {"too short", "sk-1234 pk_abc", "sk-1234 pk_abc"},
        {"github and slack and google",
         "ghp_abcdef123456 github_pat_11AB_cd xoxb-1234-abcd AIzaSyA1234567",
         "<credential-redacted> <credential-redacted> <credential-redacted> <credential-redacted>"},
        // 5. JSON Web Tokens, case respected
        {"jwt", "jwt eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.s1g_na-ture end", "jwt <token-redacted> end"},
        {"jwt case respected", "EYJHBGCIOIJIUZI1NIJ9.a.b", "EYJHBGCIOIJIUZI1NIJ9.a.b"},
        // 6. personal and temporary paths
        {"path with blanks up to comma", "open /home/alice/My Files/a.pdf failed, retry",
         "open <path-redacted>, retry"},
        {"path after equals kept", "path=/home/alice/x", "path=/home/alice/x"},
        {"top-level folder kept", "/tmp and /opt/app/bin", "/tmp and /opt/app/bin"},
        {"path at a line start", "line\n/var/log/x;y", "line\n<path-redacted>;y"},
        {"file url in parentheses", "(file:///Users/bob/a.txt)", "(<path-redacted>)"},
        {"after an ideographic space", QString::fromUtf8("打开\u3000/root/a"),
         QString::fromUtf8("打开\u3000<path-redacted>")},
        // 7. drive letters
        {"drive letter", "at C:\\Users\\bob\\a b.txt] end", "at <path-redacted>] end"},
        // 8. control characters; tab, line feed and carriage return stay
        {"controls", QString::fromUtf8("a\x01" "b\tc\x1b[31md\r\n\x7f"), QString::fromUtf8("ab\tc[31md\r\n\x7f")},
        {"null text", QString(), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sanitizeLogText(c.input), c.expected) << c.name;
    }
}

TEST(SanitizeLogText, CapsTheLengthAt2048Utf16Units)
{
    const QString exact(2048, QLatin1Char('a'));
    EXPECT_EQ(sanitizeLogText(exact), exact);

    const QString long_(3000, QLatin1Char('b'));
    EXPECT_EQ(sanitizeLogText(long_), QString(2048, QLatin1Char('b')) + QString::fromUtf8("…<truncated>"));

    // Counted in UTF-16 units after redaction: each emoji is two units.
    QString emoji;
    for (int i = 0; i < 1100; ++i) {
        emoji += QString::fromUtf8("😀");
    }
    const QString capped = sanitizeLogText(emoji);
    EXPECT_EQ(capped.size(), 2048 + QString::fromUtf8("…<truncated>").size());
    EXPECT_TRUE(capped.startsWith(emoji.left(2048)));
}

}  // namespace
