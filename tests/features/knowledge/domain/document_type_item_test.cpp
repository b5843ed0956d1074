// Labels and descriptions of a document type in the UI language: the fallback chain, blank and
// unspecified entries skipped, the first language sent when nothing fits, the value last.

#include "features/knowledge/domain/document_domain_group.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace common = brivanta::common;
namespace kb = brivanta::facade::knowledge;

// Builds localized texts from language and text pairs and checks which one a document type shows
// for a given UI language. The order of the pairs is kept, because the choice can depend on it. A
// last test checks that converting domain groups keeps their order and their types.
QList<common::LocalizedText> texts(std::initializer_list<std::pair<common::Language, const char*>> entries)
{
    QList<common::LocalizedText> result;
    for (const auto& [language, text] : entries) {
        common::LocalizedText item;
        item.set_language(language);
        item.set_text(text);
        result.append(item);
    }
    return result;
}

TEST(DocumentTypeItemText, LabelAndDescriptionByLanguage)
{
    struct Row {
        const char* name;
        QList<common::LocalizedText> entries;
        common::Language language;
        const char* label;
    };
    // Blank and unspecified entries count as absent, so the row with just an unspecified text ends
    // at the value "contract". For traditional Chinese the simplified text wins although English
    // was sent first, so a related language goes before the order sent. Of two texts in one
    // language the later one is taken.
    const Row rows[] = {
        {"no labels", {}, common::LANGUAGE_ZH_CN, "contract"},
        {"only English, Chinese UI", texts({{common::LANGUAGE_EN_US, "Contract"}}), common::LANGUAGE_ZH_CN, "Contract"},
        {"only English, Japanese UI", texts({{common::LANGUAGE_EN_US, "Contract"}}), common::LANGUAGE_JA_JP, "Contract"},
        {"blank Chinese skipped", texts({{common::LANGUAGE_ZH_CN, "  "}, {common::LANGUAGE_EN_US, "Contract"}}),
            common::LANGUAGE_ZH_CN, "Contract"},
        {"unspecified skipped", texts({{common::LANGUAGE_UNSPECIFIED, "无"}}), common::LANGUAGE_ZH_CN, "contract"},
        {"traditional falls to simplified", texts({{common::LANGUAGE_EN_US, "Contract"}, {common::LANGUAGE_ZH_CN, "合同"}}),
            common::LANGUAGE_ZH_TW, "合同"},
        {"a later text of one language wins", texts({{common::LANGUAGE_ZH_CN, "合同"}, {common::LANGUAGE_ZH_CN, "契约"}}),
            common::LANGUAGE_ZH_CN, "契约"},
    };
    for (const Row& row : rows) {
        const DocumentTypeItem item{QStringLiteral("contract"), row.entries, row.entries, {}};
        EXPECT_EQ(item.label(row.language), QString::fromUtf8(row.label)) << row.name;
    }

    const DocumentTypeItem bare{QStringLiteral("contract"), {}, {}, {}};
    // Unlike a label, a description does not fall back to the type's value; without texts it is
    // empty.
    EXPECT_FALSE(bare.description(common::LANGUAGE_ZH_CN));
    // German fits neither Chinese nor its fallbacks, so the first text sent is used.
    const DocumentTypeItem unrelated{
        QStringLiteral("contract"), {}, texts({{common::LANGUAGE_DE_DE, "Vertrag"}}), {}};
    EXPECT_EQ(unrelated.description(common::LANGUAGE_ZH_CN), QStringLiteral("Vertrag"));
}

TEST(DocumentDomainGroupConversion, KeepsTheNodeAgentsOrder)
{
    kb::DocumentDomainGroup legal;
    legal.set_domain("legal");
    // The first group carries the higher sort order, 9 against 1, so sorting by that field would
    // swap the two and fail the checks below.
    legal.set_sort_order(9);
    legal.add_types()->set_value("contract");
    legal.add_types()->set_value("ruling");
    kb::DocumentDomainGroup finance;
    finance.set_domain("finance");
    finance.set_sort_order(1);
    const auto groups = convertDocumentDomainGroups({legal, finance});
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].domain, "legal");
    ASSERT_EQ(groups[0].types.size(), 2u);
    EXPECT_EQ(groups[0].types[1].value, "ruling");
    EXPECT_EQ(groups[1].domain, "finance");
}

} // namespace
} // namespace tolvane
