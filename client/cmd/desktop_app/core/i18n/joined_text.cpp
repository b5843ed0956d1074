/*
 * Builds composed texts through TranslatedTexts::join or tr() instead of plain string
 * concatenation, which is what lets textInForce word them again after a language switch. The four
 * joiners for lists, phrases, sentences and clauses differ only in the separator key and the
 * Chinese mark they pass to joined.
 */
#include "core/i18n/joined_text.h"

#include "core/i18n/tr.h"
#include "core/i18n/translated_texts.h"

namespace tolvane {

namespace {

QString joined(const QStringList& items, const char* separatorKey, const char* separator)
{
    // Keys are plain ASCII, but the marks are multi-byte UTF-8: read as Latin-1, "、" would become
    // three wrong characters.
    return TranslatedTexts::join(items, QString::fromLatin1(separatorKey), QString::fromUtf8(separator));
}

}  // namespace

QString joinedList(const QStringList& items)
{
    return joined(items, "common.list_separator", "、");
}

QString joinedPhrases(const QStringList& parts)
{
    return joined(parts, "common.phrase_separator", "，");
}

QString joinedSentences(const QStringList& sentences)
{
    return joined(sentences, "common.sentence_separator", "。");
}

QString joinedClauses(const QStringList& clauses)
{
    return joined(clauses, "common.clause_separator", "；");
}

QString joinedParts(const QStringList& parts, const QString& separator)
{
    return TranslatedTexts::join(parts, separator);
}

QString bulleted(const QString& line)
{
    return TranslatedTexts::join({QStringLiteral("•"), line}, QStringLiteral(" "));
}

QString labelledValue(const QString& label, const QString& value)
{
    // One template holds both placeholders, so a table can change the colon, the spacing or the
    // order.
    return tr(QStringLiteral("common.labelled_value"), QStringLiteral("{label}：{value}"),
              {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}});
}

QString textInForce(const QString& text)
{
    return TranslatedTexts::retranslate(text).value_or(text);
}

}  // namespace tolvane
