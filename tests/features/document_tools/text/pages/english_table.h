#pragma once

// The English table the app ships, in force while the guard lives: what a page shows then is the
// table's words, never a default written in the code.
//
//   const testing::EnglishTable english;

#include "core/i18n/tr.h"

#include "testing/themed_placement/packaged_translations.h"

#include <memory>

namespace tolvane::testing {

struct EnglishTable {
    EnglishTable() { setEffectiveTranslationTable(std::make_shared<test::PackagedTranslations>(QStringLiteral("en_US"))); }
    ~EnglishTable() { setEffectiveTranslationTable(nullptr); }
    EnglishTable(const EnglishTable&) = delete;
    EnglishTable& operator=(const EnglishTable&) = delete;
};

}  // namespace tolvane::testing
