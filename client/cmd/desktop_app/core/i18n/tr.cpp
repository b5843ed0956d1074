#include "core/i18n/tr.h"
#include "core/i18n/plural_forms.h"
#include "core/i18n/tr_literal.h"
#include "core/i18n/translated_texts.h"

#include <QMutex>

#include <algorithm>
#include <utility>

namespace tolvane {

namespace {

// The table in force. Workers word texts too, so it is read and replaced under a lock.
struct TableInForce {
    QMutex mutex;
    std::shared_ptr<const TranslationTable> table;
};

TableInForce& inForce()
{
    static TableInForce slot;
    return slot;
}

std::shared_ptr<const TranslationTable> tableInForce()
{
    TableInForce& slot = inForce();
    QMutexLocker lock(&slot.mutex);
    return slot.table;
}

// The calling thread's own table, while a ThreadTranslationTable lives there.
std::optional<std::shared_ptr<const TranslationTable>>& threadSlot()
{
    thread_local std::optional<std::shared_ptr<const TranslationTable>> table;
    return table;
}

std::shared_ptr<const TranslationTable> tableOfThisThread()
{
    const auto& own = threadSlot();
    return own ? *own : tableInForce();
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
    if (args.isEmpty()) {
        return text;
    }
    // One pass over the text as written: a value put in is never searched again, so a file name
    // holding "{size}" stays as it is whatever argument comes after it.
    QString filled;
    filled.reserve(text.size());
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('{'), from);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('}'), open + 1);
        if (close < 0) {
            break;
        }
        const QStringView name = QStringView(text).sliced(open + 1, close - open - 1);
        const auto given = std::find_if(args.cbegin(), args.cend(), [&](const auto& arg) { return arg.first == name; });
        if (given == args.cend()) {
            // Not a placeholder of ours: keep the brace and look for the next one after it.
            filled += QStringView(text).sliced(from, open + 1 - from);
            from = open + 1;
            continue;
        }
        filled += QStringView(text).sliced(from, open - from);
        filled += valueText(given->second);
        from = close + 1;
    }
    filled += QStringView(text).sliced(from);
    return filled;
}

void setEffectiveTranslationTable(std::shared_ptr<const TranslationTable> table)
{
    TableInForce& slot = inForce();
    QMutexLocker lock(&slot.mutex);
    // The old table is released outside the lock, after the swap.
    std::swap(slot.table, table);
}

std::shared_ptr<const TranslationTable> effectiveTranslationTable()
{
    return tableOfThisThread();
}

ThreadTranslationTable::ThreadTranslationTable(std::shared_ptr<const TranslationTable> table)
    : previous_(std::exchange(threadSlot(), std::move(table)))
{
}

ThreadTranslationTable::~ThreadTranslationTable()
{
    threadSlot() = std::move(previous_);
}

QString tr(const QString& key, const std::optional<QString>& fallback, const TrArgs& args)
{
    const auto table = tableOfThisThread();
    const QString text = table ? table->translate(key, args, fallback) : replaceArgs(fallback.value_or(key), args);
    // Remembered so that a text already shown can follow a later language switch; the copy kept
    // is the one handed out, so that a switch can tell it from an equal text made elsewhere.
    return TranslatedTexts::remember(text, key, fallback, args);
}

QString t(const char* key, const char* fallback, const TrArgs& args)
{
    return tr(QString::fromLatin1(key), fallback ? std::optional<QString>(QString::fromUtf8(fallback)) : std::nullopt,
              args);
}

}  // namespace tolvane
