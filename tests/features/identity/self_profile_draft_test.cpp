/*
 * Checks the two text rules of the self profile draft without a gateway or controller: `validate`,
 * which returns the key of the first field at fault or an empty string, and `normalized`, which
 * returns a cleaned copy. Validation judges the cleaned values, so blanks around a text do no
 * harm, while a language made only of blanks counts as missing.
 */
#include "features/identity/domain/self/user_self_profile_draft.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

TEST(UserSelfProfileDraft, ValidateNormalisesThenNamesTheFirstOffendingField)
{
    // U+4E2D takes three bytes in UTF-8, so 43 x 3 = 129: the name is refused for its encoded
    // size, though it has only 43 characters.
    const QString chinese43 = QString(43, QChar(0x4E2D));  // 129 bytes
    const struct {
        const char* name;
        // Edits a default draft, so a row lists only what differs. The row "name before language"
        // breaks two fields, a control character in the name and a missing language, and expects
        // only `common_name`, which fixes the order of the checks.
        std::function<void(UserSelfProfileDraft&)> change;
        const char* key;
    } cases[] = {
        {"defaults", [](auto&) {}, ""},
        {"untrimmed texts pass", [](auto& d) { d.commonName = QStringLiteral("  Ada "); d.timeZone = QStringLiteral(" UTC"); }, ""},
        {"name of 43 chinese characters", [chinese43](auto& d) { d.commonName = chinese43; }, "common_name"},
        {"name with a tab", [](auto& d) { d.commonName = QStringLiteral("A\tda"); }, "common_name"},
        {"name before language", [](auto& d) { d.commonName = QStringLiteral("\x7f"); d.languagePolicy = SelfLanguagePolicy::explicit_; }, "common_name"},
        {"explicit without a language", [](auto& d) { d.languagePolicy = SelfLanguagePolicy::explicit_; }, "explicit_language"},
        {"explicit with blanks only", [](auto& d) { d.languagePolicy = SelfLanguagePolicy::explicit_; d.explicitLanguage = QStringLiteral("  "); }, "explicit_language"},
        {"explicit with a tag", [](auto& d) { d.languagePolicy = SelfLanguagePolicy::explicit_; d.explicitLanguage = QStringLiteral("zh-CN"); }, ""},
        {"explicit tag of 33 bytes", [](auto& d) { d.languagePolicy = SelfLanguagePolicy::explicit_; d.explicitLanguage = QString(33, QLatin1Char('x')); }, "explicit_language"},
        {"automatic with a tag left over", [](auto& d) { d.explicitLanguage = QStringLiteral("en-US"); }, "explicit_language"},
        {"time zone of 129 bytes", [](auto& d) { d.timeZone = QString(129, QLatin1Char('z')); }, "time_zone"},
        {"occupation of 256 bytes", [](auto& d) { d.occupationRole = QString(256, QLatin1Char('o')); }, ""},
        {"occupation of 257 bytes", [](auto& d) { d.occupationRole = QString(257, QLatin1Char('o')); }, "occupation_role"},
        {"description with tabs and blank lines", [](auto& d) { d.selfDescription = QStringLiteral("a\n\n\tb\r\nc"); }, ""},
        {"description with a vertical tab", [](auto& d) { d.selfDescription = QStringLiteral("a\vb"); }, "self_description"},
        {"description of 4097 bytes", [](auto& d) { d.selfDescription = QString(4097, QLatin1Char('d')); }, "self_description"},
    };
    for (const auto& c : cases) {
        UserSelfProfileDraft draft;
        c.change(draft);
        // An empty key means the draft is valid; QString compares null and empty strings as equal,
        // so either one passes.
        EXPECT_EQ(draft.validate(), QString::fromLatin1(c.key)) << c.name;
    }
}

TEST(UserSelfProfileDraft, NormalisingTrimsTheTextsAndKeepsTheChoices)
{
    // The description mixes line endings: each CRLF and the lone CR become LF, then the ends are
    // trimmed, which leaves "line one\nline two". The flag and the enum choices must come through
    // unchanged.
    UserSelfProfileDraft typed{true, QStringLiteral(" Ada "), SelfLanguagePolicy::explicit_, QStringLiteral(" en-GB "),
        QStringLiteral(" Europe/London "), QStringLiteral(" engineer "), SelfExpertiseLevel::expert,
        SelfCommunicationPreference::stepByStep, QStringLiteral("\r\nline one\r\nline two\r ")};
    EXPECT_EQ(typed.normalized(), (UserSelfProfileDraft{true, QStringLiteral("Ada"), SelfLanguagePolicy::explicit_,
        QStringLiteral("en-GB"), QStringLiteral("Europe/London"), QStringLiteral("engineer"), SelfExpertiseLevel::expert,
        SelfCommunicationPreference::stepByStep, QStringLiteral("line one\nline two")}));
}

} // namespace
} // namespace tolvane
