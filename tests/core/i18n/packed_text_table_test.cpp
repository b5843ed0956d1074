#include "core/i18n/packed_text_table.h"

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

// Keys that sort differently as signed and as unsigned bytes, keys that are prefixes of others,
// an empty key and an empty text: each must be found as itself and nothing else.
const QHash<QString, QString> kTexts = {
    {"menu.quit", "退出 {app}"},
    {"menu", "菜单"},
    {"menu.quitting", "正在退出"},
    {"menus", "menus"},
    {"é.key", "accented"},
    {"中文.key", "键"},
    {"z.last", "z"},
    {"", "empty key"},
    {"blank", ""},
};

}  // namespace

TEST(PackedTextTable, FindsEveryKeyAsItselfAndNoOther)
{
    const PackedTextTable table(kTexts);
    EXPECT_EQ(table.size(), kTexts.size());
    for (auto it = kTexts.constBegin(); it != kTexts.constEnd(); ++it) {
        EXPECT_EQ(table.find(it.key()), std::optional<QString>(it.value())) << it.key().toStdString();
    }
    EXPECT_EQ(table.toHash(), kTexts);
}

TEST(PackedTextTable, TellsAnUnknownKeyFromAnEmptyText)
{
    const PackedTextTable table(kTexts);
    EXPECT_TRUE(table.contains("blank"));
    for (const char* unknown : {"menu.qui", "menu.quit ", "men", "é", "中", "zz", "a"}) {
        EXPECT_FALSE(table.find(QString::fromUtf8(unknown)).has_value()) << unknown;
    }
    EXPECT_FALSE(PackedTextTable().find("menu").has_value());
}
