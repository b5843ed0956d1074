#pragma once

// The per-language facts the translation service and the root view need, and the choice of one of
// the three application languages (simplified Chinese, traditional Chinese, US English):
//
//   AppLanguage::resourceTag(Language::LANGUAGE_ZH_TW);          // "zh_TW"
//   AppLanguage::fromLocale(QLocale("en_GB"));                  // LANGUAGE_EN_US
//   AppLanguage::fromStorageValue(QStringLiteral("3"));         // LANGUAGE_EN_US
//   AppLanguage::forApplication(Language::LANGUAGE_JA_JP);      // LANGUAGE_ZH_CN

#include "brivanta/common/language.pb.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

namespace tolvane {

using Language = brivanta::common::Language;

namespace AppLanguage {

QString resourceTag(Language language);
QLocale locale(Language language);
// The languages whose texts stand in for this one, most preferred first.
QList<Language> fallbackChain(Language language);
// The member's number as decimal text ("1", "2", "3").
QString storageValue(Language language);
// The i18n key under which the settings screen names the language.
QString settingsKey(Language language);

bool isApplicationLanguage(Language language);
// The language of a number, when it is one of the application languages.
std::optional<Language> fromNumber(std::optional<qint64> number);
Language fromLocale(const QLocale& locale);
std::optional<Language> fromStorageValue(const std::optional<QString>& value);
Language forApplication(Language language);

}  // namespace AppLanguage

}  // namespace tolvane
