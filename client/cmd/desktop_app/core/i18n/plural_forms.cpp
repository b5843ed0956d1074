/*
 * Expands plural blocks by scanning the text for opening braces and trying to parse a block at
 * each. choosePluralForms drives this: readBlock, working through a Reader, turns the text at a
 * brace into a name and its forms, selectedForm picks one by the argument's value, and withValue
 * puts the written value in. The result goes through choosePluralForms again, which resolves
 * blocks nested in the chosen form. Text between resolved blocks is copied unchanged.
 */
#include "core/i18n/plural_forms.h"

#include <QLocale>

#include <algorithm>
#include <optional>

namespace tolvane {

namespace {

struct Form {
    QString selector;  // "one", "other" or "=N"
    QString text;
};

struct PluralBlock {
    QString name;
    QList<Form> forms;
    qsizetype end = 0;  // one past the closing brace
};

// A cursor over the text that moves only forward. take() and word() skip leading spaces, and a
// take() that fails has still skipped them; nested() starts exactly where the cursor stands, so
// spaces inside a form are kept. The text is held by reference and must outlive the reader.
class Reader {
public:
    Reader(const QString& text, qsizetype at) : text_(text), at_(at) {}

    qsizetype at() const { return at_; }

    void skipSpace()
    {
        while (at_ < text_.size() && text_[at_].isSpace()) {
            ++at_;
        }
    }

    bool take(QChar c)
    {
        skipSpace();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    // A name of letters, digits and underscores, or "=" followed by digits.
    QString word()
    {
        skipSpace();
        const qsizetype start = at_;
        if (at_ < text_.size() && text_[at_] == QLatin1Char('=')) {
            ++at_;
        }
        while (at_ < text_.size() && (text_[at_].isLetterOrNumber() || text_[at_] == QLatin1Char('_'))) {
            ++at_;
        }
        return text_.mid(start, at_ - start);
    }

    // The text up to the brace that closes the one just taken; braces inside must pair up.
    std::optional<QString> nested()
    {
        // Depth starts at 1 for the brace already taken: in "a {b} c} d" it goes to 2, back to 1,
        // then to 0 at the last brace, giving "a {b} c" with the cursor left before " d".
        const qsizetype start = at_;
        int depth = 1;
        for (; at_ < text_.size(); ++at_) {
            if (text_[at_] == QLatin1Char('{')) {
                ++depth;
            } else if (text_[at_] == QLatin1Char('}') && --depth == 0) {
                return text_.mid(start, at_++ - start);
            }
        }
        return std::nullopt;
    }

private:
    const QString& text_;
    qsizetype at_;
};

// "=12" passes, while "=", "few" and the empty word read at the end of the text fail; that last
// case is what ends readBlock's loop on an unclosed block.
bool validSelector(const QString& selector)
{
    if (selector == QLatin1String("one") || selector == QLatin1String("other")) {
        return true;
    }
    bool number = false;
    selector.mid(1).toLongLong(&number);
    return selector.startsWith(QLatin1Char('=')) && number;
}

// "{name, plural, one {…} other {…}}" starting at `at`, or nothing when the text there is not one.
std::optional<PluralBlock> readBlock(const QString& text, qsizetype at)
{
    Reader reader(text, at + 1);
    PluralBlock block;
    block.name = reader.word();
    if (block.name.isEmpty() || block.name.startsWith(QLatin1Char('=')) || !reader.take(QLatin1Char(',')) ||
        reader.word() != QLatin1String("plural") || !reader.take(QLatin1Char(','))) {
        return std::nullopt;
    }
    bool hasOther = false;
    while (!reader.take(QLatin1Char('}'))) {
        Form form{reader.word(), {}};
        if (!validSelector(form.selector) || !reader.take(QLatin1Char('{'))) {
            return std::nullopt;
        }
        std::optional<QString> formText = reader.nested();
        if (!formText) {
            return std::nullopt;
        }
        form.text = *formText;
        hasOther = hasOther || form.selector == QLatin1String("other");
        block.forms.append(std::move(form));
    }
    // selectedForm dereferences the "other" form without a check, so a block lacking it must not
    // get past here.
    if (!hasOther) {
        return std::nullopt;
    }
    block.end = reader.at();
    return block;
}

// Counts often arrive already written out (QString::number), so a text that reads as a plain
// number counts as one; anything else ("many", "1,234", "—") is not a number.
std::optional<double> numberOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        const double number = QLocale::c().toDouble(value.toString(), &ok);
        return ok ? std::optional<double>(number) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

QString selectedForm(const PluralBlock& block, const QVariant& value, const QString& written)
{
    const std::optional<double> number = numberOf(value);
    const auto form = [&](const QString& selector) -> std::optional<QString> {
        for (const Form& f : block.forms) {
            if (f.selector == selector) {
                return f.text;
            }
        }
        return std::nullopt;
    };
    if (number) {
        for (const Form& f : block.forms) {
            // Exact values are tried before "one" and compared as numbers: with both "=1" and
            // "one" present, 1 takes "=1", and so does a value written "1.0".
            if (f.selector.startsWith(QLatin1Char('=')) && f.selector.mid(1).toDouble() == *number) {
                return f.text;
            }
        }
        // English "one" is exactly 1 written without decimals: "1 file", but "1.0 files", "1.5 files".
        QString digits = written.trimmed();
        // The sign does not count for "one": "-1" is compared as "1".
        if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
            digits.remove(0, 1);
        }
        if (digits == QLatin1String("1")) {
            if (auto one = form(QStringLiteral("one"))) {
                return *one;
            }
        }
    }
    return *form(QStringLiteral("other"));
}

// `#` stands for the value, but only at this level: a nested block's `#` is that block's own.
QString withValue(const QString& form, const QString& written)
{
    QString result;
    int depth = 0;
    for (const QChar c : form) {
        if (c == QLatin1Char('{')) {
            ++depth;
        } else if (c == QLatin1Char('}')) {
            --depth;
        }
        if (c == QLatin1Char('#') && depth == 0) {
            result += written;
        } else {
            result += c;
        }
    }
    return result;
}

QString writtenValue(const QVariant& value)
{
    // Worded as replaceArgs words a value, so `#` and a {name} placeholder read alike.
    return !value.isValid() || value.isNull() ? QStringLiteral("null") : value.toString();
}

}  // namespace

QString choosePluralForms(const QString& text, const TrArgs& args)
{
    if (!text.contains(QLatin1String("plural"))) {
        return text;
    }
    QString result;
    qsizetype copied = 0;
    for (qsizetype at = text.indexOf(QLatin1Char('{')); at >= 0; at = text.indexOf(QLatin1Char('{'), at + 1)) {
        const std::optional<PluralBlock> block = readBlock(text, at);
        // Only this brace is passed over, so a block further inside an unrecognised pair of braces
        // is still found.
        if (!block) {
            continue;
        }
        const auto arg = std::find_if(args.cbegin(), args.cend(), [&](const auto& a) { return a.first == block->name; });
        if (arg == args.cend()) {
            // Resuming at the closing brace skips the whole block, nested ones included; `copied`
            // stays put, so the block goes out later as written.
            at = block->end - 1;
            continue;
        }
        const QString written = writtenValue(arg->second);
        result += text.mid(copied, at - copied);
        result += choosePluralForms(withValue(selectedForm(*block, arg->second, written), written), args);
        // With count 2, "{count, plural, one {# file} other {# files}} in {dir}" has given "2
        // files" by now; {dir} is no block, so the final return adds " in {dir}".
        copied = block->end;
        at = block->end - 1;
    }
    return result + text.mid(copied);
}

}  // namespace tolvane
