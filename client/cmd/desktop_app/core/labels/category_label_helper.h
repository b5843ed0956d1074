#pragma once

// Category tags of knowledge-base files: an icon, a stable colour and the translated name.
//
//   QWidget* tags = CategoryLabelHelper::buildSmallTagList(parent, file.categories,
//                                                          effectiveTranslationTable().get());
//   QColor c = CategoryLabelHelper::color(QStringLiteral("finance"));      // same name, same colour

#include <QColor>
#include <QString>
#include <QStringList>

class QWidget;

namespace tolvane {

class TranslationTable;

class CategoryLabelHelper {
public:
    CategoryLabelHelper() = delete;

    static constexpr int kSmallTagLimit = 5;

    // Key "file.category." + name with the name itself as default; without a table the name.
    static QString translate(const QString& name, const TranslationTable* table);
    static QString icon(const QString& name);
    static QColor color(const QString& name);
    // The palette index of a name: the 30-bit one-at-a-time string hash modulo 10.
    static int paletteIndex(const QString& name);

    static QWidget* buildMediumTag(QWidget* parent, const QString& name, const TranslationTable* table);
    static QWidget* buildSmallTag(QWidget* parent, const QString& name, const TranslationTable* table);
    // Every name as a medium tag, 8 apart, wrapping.
    static QWidget* buildMediumTagList(QWidget* parent, const QStringList& names,
                                       const TranslationTable* table);
    // The first five names as small tags and a "+N" chip for the rest, 4 apart, wrapping.
    static QWidget* buildSmallTagList(QWidget* parent, const QStringList& names,
                                      const TranslationTable* table);
};

}  // namespace tolvane
