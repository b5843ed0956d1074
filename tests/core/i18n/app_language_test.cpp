/*
 * Checks how a language is picked from a system locale or from a stored string, how any language
 * value maps to one the application offers, and how a text held in several languages comes down to
 * one string. The language checks are static conversions with no shared state, so their order does
 * not matter. The last test builds small lists with the text helper and shows which entry wins for
 * a requested language.
 */
#include "core/i18n/app_language.h"
#include "core/i18n/localized_text.h"

#include <gtest/gtest.h>

using namespace tolvane;
using L = brivanta::common::Language;

TEST(AppLanguage, SystemLocaleChoosesAnApplicationLanguage)
{
    // The region decides for Chinese: Hong Kong, Macau and Taiwan get traditional, the mainland
    // and Singapore simplified. Japanese and German end on simplified Chinese, not on English.
    const std::pair<const char*, L> cases[] = {
        {"zh_CN", L::LANGUAGE_ZH_CN}, {"zh_HK", L::LANGUAGE_ZH_TW}, {"zh_TW", L::LANGUAGE_ZH_TW},
        {"zh_MO", L::LANGUAGE_ZH_TW}, {"zh_SG", L::LANGUAGE_ZH_CN}, {"en_GB", L::LANGUAGE_EN_US},
        {"en_US", L::LANGUAGE_EN_US}, {"ja_JP", L::LANGUAGE_ZH_CN}, {"de_DE", L::LANGUAGE_ZH_CN},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(AppLanguage::fromLocale(QLocale(QString::fromLatin1(name))), expected) << name;
    }
}

TEST(AppLanguage, OnlyApplicationLanguagesComeFromStorage)
{
    EXPECT_EQ(AppLanguage::fromStorageValue(QStringLiteral("3")), L::LANGUAGE_EN_US);
    EXPECT_EQ(AppLanguage::fromStorageValue(QStringLiteral("2")), L::LANGUAGE_ZH_TW);
    // Being a number is not enough: "4" is refused just as "abc" is, and the caller gets nullopt
    // rather than a substitute language.
    for (const char* refused : {"4", "abc", "", "0", "-1"}) {
        EXPECT_EQ(AppLanguage::fromStorageValue(QString::fromLatin1(refused)), std::nullopt) << refused;
    }
    EXPECT_EQ(AppLanguage::fromStorageValue(std::nullopt), std::nullopt);
}

TEST(AppLanguage, FactsOfEachLanguage)
{
    EXPECT_EQ(AppLanguage::forApplication(L::LANGUAGE_EN_GB), L::LANGUAGE_EN_US);
    EXPECT_EQ(AppLanguage::forApplication(L::LANGUAGE_JA_JP), L::LANGUAGE_ZH_CN);
    EXPECT_EQ(AppLanguage::forApplication(L::LANGUAGE_ZH_TW), L::LANGUAGE_ZH_TW);
    // The value 42 takes the zh_CN tag, yet its chain below still starts with 42 itself before
    // English and simplified Chinese.
    EXPECT_EQ(AppLanguage::resourceTag(static_cast<L>(42)), "zh_CN");
    EXPECT_EQ(AppLanguage::fallbackChain(static_cast<L>(42)),
              (QList<L>{static_cast<L>(42), L::LANGUAGE_EN_US, L::LANGUAGE_ZH_CN}));
    EXPECT_EQ(AppLanguage::settingsKey(L::LANGUAGE_ZH_TW), "settings.language.zh_TW");
    EXPECT_EQ(AppLanguage::storageValue(L::LANGUAGE_EN_US), "3");
    EXPECT_EQ(AppLanguage::locale(L::LANGUAGE_ZH_TW).name(), "zh_TW");
}

namespace {

brivanta::common::LocalizedText text(L language, const char* value)
{
    brivanta::common::LocalizedText item;
    item.set_language(language);
    item.set_text(value);
    return item;
}

}  // namespace

TEST(LocalizedText, ResolvesAlongTheFallbackChain)
{
    const QList<brivanta::common::LocalizedText> englishAndChinese = {
        text(L::LANGUAGE_EN_US, "Hello"), text(L::LANGUAGE_ZH_CN, "你好")};
    // Traditional Chinese takes the simplified text although the English one comes first in the
    // list; Japanese takes English.
    EXPECT_EQ(resolveLocalizedText(englishAndChinese, L::LANGUAGE_ZH_TW), "你好");
    EXPECT_EQ(resolveLocalizedText(englishAndChinese, L::LANGUAGE_JA_JP), "Hello");

    // A text outside the chain still beats none; the caller's default is for when no entry counts.
    EXPECT_EQ(resolveLocalizedText({text(L::LANGUAGE_FR_FR, "Bonjour")}, L::LANGUAGE_ZH_CN), "Bonjour");
    EXPECT_EQ(resolveLocalizedText({}, L::LANGUAGE_ZH_CN, QStringLiteral("默认")), "默认");
    // Unspecified and blank entries never count; a later text of a language replaces the earlier.
    EXPECT_EQ(resolveLocalizedText({text(L::LANGUAGE_UNSPECIFIED, "x"), text(L::LANGUAGE_EN_US, "  ")},
                                   L::LANGUAGE_ZH_CN, QStringLiteral("fb")),
              "fb");
    EXPECT_EQ(resolveLocalizedText({text(L::LANGUAGE_FR_FR, "a"), text(L::LANGUAGE_DE_DE, "b"),
                                    text(L::LANGUAGE_FR_FR, "c")},
                                   L::LANGUAGE_ZH_CN),
              "c");
}
