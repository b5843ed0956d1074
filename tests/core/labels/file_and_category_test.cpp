#include "core/i18n/tr.h"
#include "core/labels/category_label_helper.h"
#include "core/labels/file_icon_utils.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace tolvane {
namespace {

TEST(FileIconUtilsTest, ExtensionRulesPickColourAndIcon)
{
    struct Case {
        const char* name;
        const char* extension;
        QRgb color;
        char32_t glyph;
    };
    const Case cases[] = {
        {"Report.DOCX", "docx", 0xFF2B579A, 0xF1C2},
        {".PDF", "pdf", 0xFFE53935, 0xF1C1},
        {"pdf", "pdf", 0xFFE53935, 0xF1C1},
        {"  photo.JPEG ", "jpeg", 0xFF8E24AA, 0xF1C5},
        {"archive.tar.gz", "gz", 0xFF795548, 0xF1C6},
        {"Makefile", "makefile", 0xFF607D8B, 0},
        {"notes.", "notes.", 0xFF607D8B, 0},
        {"sheet.tsv", "tsv", 0xFF217346, 0xF1C3},
        {"deck.odp", "odp", 0xFFD24726, 0xF1C4},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(FileIconUtils::_extractExt(name), QLatin1String(c.extension)) << c.name;
        EXPECT_EQ(FileIconUtils::colorForFile(name).rgba(), c.color) << c.name;
        EXPECT_EQ(FileIconUtils::glyphForFile(name), c.glyph) << c.name;
        EXPECT_FALSE(FileIconUtils::iconForFile(name).isNull()) << c.name;
    }
}

TEST(CategoryLabelHelperTest, IconColourAndTranslation)
{
    EXPECT_EQ(CategoryLabelHelper::icon(QStringLiteral("finance")), QStringLiteral("💰"));
    EXPECT_EQ(CategoryLabelHelper::icon(QStringLiteral("Finance")), QStringLiteral("🏷️"));
    EXPECT_EQ(CategoryLabelHelper::paletteIndex(QStringLiteral("finance")), 7);
    EXPECT_EQ(CategoryLabelHelper::color(QStringLiteral("finance")).rgba(), 0xFF607D8Bu);
    EXPECT_EQ(CategoryLabelHelper::color(QStringLiteral("my-own")),
              CategoryLabelHelper::color(QStringLiteral("my-own")));
    EXPECT_EQ(CategoryLabelHelper::translate(QStringLiteral("my-own"), nullptr),
              QStringLiteral("my-own"));
}

class FixedTable : public TranslationTable {
public:
    QString translate(const QString& key, const TrArgs&, const std::optional<QString>& fallback) const override
    {
        return key == QStringLiteral("file.category.legal") ? QStringLiteral("法律")
                                                            : fallback.value_or(key);
    }
};

TEST(CategoryLabelHelperTest, SmallListShowsFiveTagsAndACountChip)
{
    const FixedTable table;
    QWidget root;
    const QStringList seven{QStringLiteral("legal"), QStringLiteral("b"), QStringLiteral("c"),
                            QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f"),
                            QStringLiteral("g")};
    QWidget* list = CategoryLabelHelper::buildSmallTagList(&root, seven, &table);
    EXPECT_EQ(list->findChildren<QWidget*>(QStringLiteral("category_tag")).size(), 5);
    auto* chip = list->findChild<QLabel*>(QStringLiteral("category_tag_more"));
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->text(), QStringLiteral("+2"));
    bool translated = false;
    for (QLabel* label : list->findChildren<QLabel*>()) {
        translated = translated || label->text() == QStringLiteral("法律");
    }
    EXPECT_TRUE(translated);

    QWidget* five = CategoryLabelHelper::buildSmallTagList(&root, seven.mid(0, 5), &table);
    EXPECT_EQ(five->findChild<QLabel*>(QStringLiteral("category_tag_more")), nullptr);
    QWidget* medium = CategoryLabelHelper::buildMediumTagList(&root, seven, nullptr);
    EXPECT_EQ(medium->findChildren<QWidget*>(QStringLiteral("category_tag")).size(), 7);
}

}  // namespace
}  // namespace tolvane
