/*
 * Answers questions about a protocol language from one static table, and maps a number, stored
 * text or a system locale to one of the application languages. Tag, locale and chain all come from
 * the row that find returns, and the settings key is built on the tag. fromStorageValue parses
 * text and leaves the choice to fromNumber, which returns nothing for a number it does not accept,
 * while fromLocale and forApplication give an answer for every input.
 */
#include "core/i18n/app_language.h"

namespace tolvane::AppLanguage {

namespace {

using L = brivanta::common::Language;

struct LanguageFacts {
    L language;
    const char* tag;
    QLocale::Language localeLanguage;
    QLocale::Country country;
    // Most preferred first; I18nService::resolutionChain walks it backwards to get the load order,
    // so en_GB loads as zh_CN, en_US, en_GB.
    QList<L> chain;
};

// One row per protocol language; an unknown value is looked up as simplified Chinese except for
// its fallback chain (see fallbackChain).
const QList<LanguageFacts>& factsTable()
{
    // Built on the first call and never changed afterwards, so the pointers and references to rows
    // handed out below stay valid.
    static const QList<LanguageFacts> table = {
        {L::LANGUAGE_UNSPECIFIED, "zh_CN", QLocale::Chinese, QLocale::China,
         {L::LANGUAGE_ZH_CN, L::LANGUAGE_EN_US}},
        {L::LANGUAGE_ZH_CN, "zh_CN", QLocale::Chinese, QLocale::China,
         {L::LANGUAGE_ZH_CN, L::LANGUAGE_EN_US}},
        {L::LANGUAGE_ZH_TW, "zh_TW", QLocale::Chinese, QLocale::Taiwan,
         {L::LANGUAGE_ZH_TW, L::LANGUAGE_ZH_CN, L::LANGUAGE_EN_US}},
        {L::LANGUAGE_EN_US, "en_US", QLocale::English, QLocale::UnitedStates,
         {L::LANGUAGE_EN_US, L::LANGUAGE_ZH_CN}},
        {L::LANGUAGE_EN_GB, "en_GB", QLocale::English, QLocale::UnitedKingdom,
         {L::LANGUAGE_EN_GB, L::LANGUAGE_EN_US, L::LANGUAGE_ZH_CN}},
        {L::LANGUAGE_JA_JP, "ja_JP", QLocale::Japanese, QLocale::Japan,
         {L::LANGUAGE_JA_JP, L::LANGUAGE_EN_US, L::LANGUAGE_ZH_CN}},
        {L::LANGUAGE_KO_KR, "ko_KR", QLocale::Korean, QLocale::SouthKorea,
         {L::LANGUAGE_KO_KR, L::LANGUAGE_EN_US, L::LANGUAGE_ZH_CN}},
        {L::LANGUAGE_FR_FR, "fr_FR", QLocale::French, QLocale::France,
         {L::LANGUAGE_FR_FR, L::LANGUAGE_EN_US, L::LANGUAGE_ZH_CN}},
        {L::LANGUAGE_DE_DE, "de_DE", QLocale::German, QLocale::Germany,
         {L::LANGUAGE_DE_DE, L::LANGUAGE_EN_US, L::LANGUAGE_ZH_CN}},
        {L::LANGUAGE_ES_ES, "es_ES", QLocale::Spanish, QLocale::Spain,
         {L::LANGUAGE_ES_ES, L::LANGUAGE_EN_US, L::LANGUAGE_ZH_CN}},
    };
    return table;
}

const LanguageFacts* find(Language language)
{
    for (const auto& facts : factsTable()) {
        if (facts.language == language) {
            return &facts;
        }
    }
    return nullptr;
}

const LanguageFacts& factsOrSimplifiedChinese(Language language)
{
    const LanguageFacts* facts = find(language);
    // The fallback is dereferenced without a check: the table must keep its LANGUAGE_ZH_CN row.
    return facts ? *facts : *find(L::LANGUAGE_ZH_CN);
}

}  // namespace

QString resourceTag(Language language)
{
    return QString::fromLatin1(factsOrSimplifiedChinese(language).tag);
}

QLocale locale(Language language)
{
    const LanguageFacts& facts = factsOrSimplifiedChinese(language);
    return QLocale(facts.localeLanguage, facts.country);
}

QList<Language> fallbackChain(Language language)
{
    if (const LanguageFacts* facts = find(language)) {
        return facts->chain;
    }
    return {language, L::LANGUAGE_EN_US, L::LANGUAGE_ZH_CN};
}

QString storageValue(Language language)
{
    return QString::number(static_cast<int>(language));
}

QString settingsKey(Language language)
{
    return QStringLiteral("settings.language.") + resourceTag(language);
}

// fromNumber lists the same languages; a further application language has to be added in both, and
// in the mappings of fromLocale and forApplication.
bool isApplicationLanguage(Language language)
{
    return language == L::LANGUAGE_ZH_CN || language == L::LANGUAGE_ZH_TW
        || language == L::LANGUAGE_EN_US;
}

std::optional<Language> fromNumber(std::optional<qint64> number)
{
    if (!number) {
        return std::nullopt;
    }
    for (const Language candidate : {L::LANGUAGE_ZH_CN, L::LANGUAGE_ZH_TW, L::LANGUAGE_EN_US}) {
        // The candidate is widened rather than the number narrowed, so a number too large for the
        // enum cannot wrap onto a member: 4294967297 cut to 32 bits would be 1.
        if (*number == static_cast<qint64>(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

Language fromLocale(const QLocale& locale)
{
    if (locale.language() == QLocale::Chinese) {
        const QLocale::Territory territory = locale.territory();
        // Only the territory decides the script: zh_HK gives LANGUAGE_ZH_TW, zh_SG gives
        // LANGUAGE_ZH_CN.
        const bool traditional = territory == QLocale::Taiwan || territory == QLocale::HongKong
            || territory == QLocale::Macao;
        return traditional ? L::LANGUAGE_ZH_TW : L::LANGUAGE_ZH_CN;
    }
    if (locale.language() == QLocale::English) {
        return L::LANGUAGE_EN_US;
    }
    return L::LANGUAGE_ZH_CN;
}

std::optional<Language> fromStorageValue(const std::optional<QString>& value)
{
    if (!value) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 number = value->toLongLong(&ok);
    // Empty text, "abc" or a number beyond 64 bits leaves ok false; "0" parses but is then turned
    // down by fromNumber.
    return ok ? fromNumber(number) : std::nullopt;
}

Language forApplication(Language language)
{
    if (isApplicationLanguage(language)) {
        return language;
    }
    // British English is the one other language that stays English; Japanese, an unspecified or an
    // unknown value becomes simplified Chinese.
    return language == L::LANGUAGE_EN_GB ? L::LANGUAGE_EN_US : L::LANGUAGE_ZH_CN;
}

}  // namespace tolvane::AppLanguage
