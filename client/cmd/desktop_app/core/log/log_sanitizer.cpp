#include "core/log/log_sanitizer.h"

#include <QRegularExpression>

#include <array>

namespace tolvane {

namespace {

constexpr qsizetype kMaxUtf16Units = 2048;

// Whitespace as the sanitiser's rules mean it: ASCII blanks plus the Unicode spaces (the
// ideographic space is common in Chinese text), which PCRE's \s leaves out.
#define WS "\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}"
// Paths run until a line break or one of , ; ) } ]; blanks do not end them.
#define PATH_TAIL "[^\\r\\n,;)}\\]]+"

struct Rule {
    // Text every match contains (same case rule as the pattern): a line without it skips the rule,
    // which spares most lines most of the work.
    const char* required;
    const char* pattern;
    const char* replacement;
    bool caseInsensitive;
    bool multiline = false;
};

// In this order: an earlier rule's marker is never taken apart by a later one.
constexpr std::array<Rule, 7> kRules{{
    // 1. PEM private keys, through the first END marker whatever its label.
    {"-----", "-----BEGIN [^-\\r\\n]*PRIVATE KEY-----[\\s\\S]*?-----END [^-\\r\\n]*PRIVATE KEY-----",
     "<private-key-redacted>", true},
    // 2. HTTP authorisation schemes and their credentials.
    {"", "\\b(Bearer|Basic)[" WS "]+[A-Za-z0-9._~+/=-]+", "\\1 <redacted>", true},
    // 3. Secret key names with their value (quoted, or up to a blank, "," or ";").
    {"", "\\b(api[_-]?key|access[_-]?token|refresh[_-]?token|private[_-]?key|client[_-]?secret|"
     "authorization|password|passwd|secret)\\b[" WS "]*[:=][" WS "]*"
     "(?:\"[^\"]*\"|'[^']*'|[^" WS ",;]+)",
     "\\1=<redacted>", true},
    // 4. Well-known credential prefixes: secret/restricted/publishable API keys, GitHub classic and
    //    fine-grained tokens, Slack tokens, Google API keys.
    {"", "\\b(?:sk|rk|pk|ghp_|github_pat_|xox[baprs]|AIza)[A-Za-z0-9_-]{6,}\\b",
     "<credential-redacted>", true},
    // 5. Compact JSON Web Tokens (a header segment starting like base64url of {"<letter>).
    {"eyJ", "\\beyJ[A-Za-z0-9_-]{8,}\\.[A-Za-z0-9_-]+\\.[A-Za-z0-9_-]+\\b", "<token-redacted>", false},
    // 6. Unix paths in personal or temporary areas, after a blank, "(" or a line start.
    {"/", "(^|[" WS "(])(?:file://)?/(?:Users|home|private|var|tmp|Volumes|mnt|data|root)(?:/" PATH_TAIL ")+",
     "\\1<path-redacted>", false, true},
    // 7. Drive-letter paths.
    {":\\", "\\b[A-Za-z]:\\\\" PATH_TAIL, "<path-redacted>", false},
}};

#undef WS
#undef PATH_TAIL

struct CompiledRule {
    QString required;
    Qt::CaseSensitivity requiredCase = Qt::CaseSensitive;
    QRegularExpression expression;
    QString replacement;
};

// One compiled set per thread: the Qt message handler logs from any thread.
const std::array<CompiledRule, kRules.size()>& compiledRules()
{
    thread_local const auto compiled = [] {
        std::array<CompiledRule, kRules.size()> rules;
        for (std::size_t i = 0; i < kRules.size(); ++i) {
            QRegularExpression::PatternOptions options;
            if (kRules[i].caseInsensitive) {
                options |= QRegularExpression::CaseInsensitiveOption;
            }
            if (kRules[i].multiline) {
                options |= QRegularExpression::MultilineOption;
            }
            rules[i].expression = QRegularExpression(QString::fromUtf8(kRules[i].pattern), options);
            rules[i].expression.optimize();
            rules[i].replacement = QString::fromLatin1(kRules[i].replacement);
            rules[i].required = QString::fromLatin1(kRules[i].required);
            rules[i].requiredCase = kRules[i].caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        }
        return rules;
    }();
    return compiled;
}

bool isRemovedControl(QChar c)
{
    const char16_t u = c.unicode();
    return u <= 0x1F && u != u'\t' && u != u'\n' && u != u'\r';
}

}  // namespace

QString sanitizeLogText(const QString& text)
{
    QString result = text;
    for (const auto& rule : compiledRules()) {
        if (result.contains(rule.required, rule.requiredCase)) {
            result.replace(rule.expression, rule.replacement);
        }
    }
    result.removeIf(isRemovedControl);
    if (result.size() > kMaxUtf16Units) {
        result.truncate(kMaxUtf16Units);
        result.append(QStringLiteral("…<truncated>"));
    }
    return result;
}

}  // namespace tolvane
