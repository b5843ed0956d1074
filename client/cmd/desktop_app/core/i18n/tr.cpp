#include "core/i18n/tr.h"
#include "core/i18n/plural_forms.h"
#include "core/i18n/tr_literal.h"
#include "core/i18n/translated_texts.h"

namespace tolvane {

namespace {

std::shared_ptr<const TranslationTable>& tableSlot()
{
    static std::shared_ptr<const TranslationTable> table;
    return table;
}

QString valueText(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        return QStringLiteral("null");
    }
    return value.toString();
}

}  // namespace

QString replaceArgs(QString text, const TrArgs& args)
{
    // Forms are chosen on the text as written, before any value is put in, so that braces or a
    // '#' inside a value are never read as a plural block.
    text = choosePluralForms(text, args);
    for (const auto& [name, value] : args) {
        text.replace(QLatin1Char('{') + name + QLatin1Char('}'), valueText(value));
    }
    return text;
}

void setEffectiveTranslationTable(std::shared_ptr<const TranslationTable> table)
{
    tableSlot() = std::move(table);
}

std::shared_ptr<const TranslationTable> effectiveTranslationTable()
{
    return tableSlot();
}

QString tr(const QString& key, const std::optional<QString>& fallback, const TrArgs& args)
{
    const auto table = tableSlot();
    const QString text = table ? table->translate(key, args, fallback) : replaceArgs(fallback.value_or(key), args);
    // Remembered so that a text already shown can follow a later language switch; the copy kept
    // is the one handed out, so that a switch can tell it from an equal text made elsewhere.
    return TranslatedTexts::remember(text, key, fallback, args);
}

QString t(const char* key, const char* fallback)
{
    return tr(QString::fromLatin1(key), QString::fromUtf8(fallback));
}

}  // namespace tolvane
