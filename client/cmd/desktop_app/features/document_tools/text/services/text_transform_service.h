#pragma once

// The text transforms of the transform page: case, lines, cleaning and extraction, character
// width, Chinese script and pinyin. Each is a pure function of its text; only the pinyin ones can
// fail (PinyinConversionError for a Chinese character without a reading). Each refuses a text
// longer than kMaxTextLength code units with ArgumentError, in the tables' words, before any work:
// a transform holds the text, its result and often a split of it at once, so an unbounded text
// held the window for a minute and took gigabytes.
//
//   TextTransformService::instance().toSnakeCase(u"getXMLResponse");      // "get_xmlresponse"
//   TextTransformService::instance().addPinyinAnnotation(u"中a", u"inline"); // "中[zhōng]a"

#include "features/document_tools/text/services/text_tool_bounds.h"

#include <QString>
#include <QStringList>

namespace tolvane {

class TextTransformService {
public:
    static constexpr qsizetype kMaxTextLength = kMaxTextToolCharacters;

    static const TextTransformService& instance();

    // Throws ArgumentError for a text beyond kMaxTextLength code units; what every transform
    // checks first, and what a page asks before it takes a text in.
    static void refuseTooLong(const QString& text);

    QString toUpperCase(const QString& text) const;
    QString toLowerCase(const QString& text) const;
    QString toTitleCase(const QString& text) const;
    QString toSentenceCase(const QString& text) const;
    QString toggleCase(const QString& text) const;
    QString toCamelCase(const QString& text) const;
    QString toPascalCase(const QString& text) const;
    QString toSnakeCase(const QString& text) const;
    QString toKebabCase(const QString& text) const;
    QString toConstantCase(const QString& text) const;

    QString sortLinesAsc(const QString& text) const;
    QString sortLinesDesc(const QString& text) const;
    QString reverseLines(const QString& text) const;
    QString removeDuplicateLines(const QString& text) const;
    QString addLineNumbers(const QString& text) const;
    QString removeLineNumbers(const QString& text) const;
    QString trimEmptyLines(const QString& text) const;

    QString trimSpaces(const QString& text) const;
    QString removeAllWhitespace(const QString& text) const;
    QString collapseWhitespace(const QString& text) const;
    QString stripHtmlTags(const QString& text) const;
    QString removeSpecialChars(const QString& text) const;
    QString removeNumbers(const QString& text) const;
    QString keepOnlyNumbers(const QString& text) const;
    QString keepOnlyLetters(const QString& text) const;
    QString keepOnlyChinese(const QString& text) const;
    // By code point, so a surrogate pair stays whole.
    QString reverseText(const QString& text) const;

    QString toFullWidth(const QString& text) const;
    QString toHalfWidth(const QString& text) const;

    QString toTraditional(const QString& text) const;
    QString toSimplified(const QString& text) const;

    QString toPinyin(const QString& text) const;
    QString toPinyinWithTone(const QString& text) const;
    QString toPinyinWithToneNumber(const QString& text) const;
    // mode "bracket", "ruby", "inline" or "newline"; anything else as "bracket".
    QString addPinyinAnnotation(const QString& text, const QString& mode) const;

    // The word list of the last five case conversions.
    static QStringList splitWords(const QString& text);
};

}  // namespace tolvane
