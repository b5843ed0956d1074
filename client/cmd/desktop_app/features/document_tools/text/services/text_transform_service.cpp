/*
 * Turns one text into another by case, line, filter, width, script or pinyin rules, keeping no
 * state between calls. Each transform first calls refuseTooLong, then hands the text to a shared
 * helper that takes a small rule as a function: mapLines for whole lines, filtered for dropping
 * characters, collapseRuns for runs, mapCodePoints for width. The identifier styles go through
 * splitWords, which finds the words, and then differ in casing and joiner. Script conversion and
 * pinyin readings come from the converters. Most helpers work on single UTF-16 units, so surrogate
 * pairs need care wherever units are moved or replaced.
 */
#include "features/document_tools/text/services/text_transform_service.h"

#include "features/document_tools/text/services/pinyin_converter.h"
#include "features/document_tools/text/services/script_converter.h"
#include "features/document_tools/text/services/text_char_classes.h"

#include "core/utils/app_errors.h"

#include <QSet>

#include <algorithm>
#include <functional>

namespace tolvane {

namespace {

using namespace text_classes;

// Lower-cases everything after the first unit, so "hELLO" becomes "Hello" and an acronym loses its
// capitals: "XML" becomes "Xml".
QString capitalize(const QString& piece)
{
    if (piece.isEmpty()) {
        return piece;
    }
    return piece.left(1).toUpper() + piece.mid(1).toLower();
}

// The words of `text` all in upper or all in lower case, joined by `separator`.
QString joinedWords(const QString& text, bool upper, QChar separator)
{
    QStringList words = TextTransformService::splitWords(text);
    // Case changes only after the split, since splitWords finds the boundary in "userName" by its
    // capital.
    for (QString& word : words) {
        word = upper ? word.toUpper() : word.toLower();
    }
    return words.join(separator);
}

bool isSentenceMark(char16_t c)
{
    return c == u'.' || c == u'!' || c == u'?' || c == u'。' || c == u'！' || c == u'？';
}

// `keep` is asked about one UTF-16 unit at a time, so the two halves of a surrogate pair are
// judged separately.
QString filtered(const QString& text, const std::function<bool(char16_t)>& keep)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (keep(c.unicode())) {
            out.append(c);
        }
    }
    return out;
}

// Splits at "\n" only, so a "\r" stays at the end of its line. Unlike TextLines, a final "\n"
// gives one more, empty line: "a\n" reaches `change` as "a" and "", and an empty text as one empty
// line. The join puts "\n" between lines and adds none at the end.
QString mapLines(const QString& text, const std::function<QStringList(QStringList)>& change)
{
    return change(text.split(QLatin1Char('\n'))).join(QLatin1Char('\n'));
}

// Walks code points; `map` gets each one and returns its replacement.
QString mapCodePoints(const QString& text, const std::function<char32_t(char32_t)>& map)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A whole pair is copied without asking `map`, so `map` sees only single units, a lone
        // surrogate among them.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(c);
            out.append(text.at(++i));
            continue;
        }
        // The replacement is narrowed to one unit, so `map` must return a value below 0x10000.
        out.append(QChar(char16_t(map(c.unicode()))));
    }
    return out;
}

// Runs of the characters `isSpace` picks (whitespace, spaces only, word separators) become one space.
QString collapseRuns(const QString& text, const std::function<bool(char16_t)>& isSpace)
{
    QString out;
    out.reserve(text.size());
    bool inRun = false;
    for (const QChar c : text) {
        if (isSpace(c.unicode())) {
            // The first character of a run writes the space and the rest write nothing: "a_-_b"
            // with word separators becomes "a b". A run at either end of the text leaves a space
            // there too, which callers trim or skip.
            if (!inRun) {
                out.append(QLatin1Char(' '));
            }
            inRun = true;
        } else {
            out.append(c);
            inRun = false;
        }
    }
    return out;
}

// Length of "^\d+[.\s:)\]]+\s*" at the start of a line, or 0.
qsizetype lineNumberPrefix(const QString& line)
{
    qsizetype i = 0;
    while (i < line.size() && isAsciiDigit(line.at(i).unicode())) {
        ++i;
    }
    if (i == 0) {
        return 0;
    }
    const qsizetype digitsEnd = i;
    // Whitespace is among the separators, so this one loop also covers the pattern's trailing
    // "\s*".
    while (i < line.size()) {
        const char16_t c = line.at(i).unicode();
        if (c != u'.' && c != u':' && c != u')' && c != u']' && !isWhitespace(c)) {
            break;
        }
        ++i;
    }
    // Digits alone are not a line number: "12" and "12abc" give 0, while "1. x" gives 3, the
    // digit, the dot and the space.
    return i == digitsEnd ? 0 : i;
}

}  // namespace

const TextTransformService& TextTransformService::instance()
{
    static const TextTransformService service;
    return service;
}

void TextTransformService::refuseTooLong(const QString& text)
{
    // A text of exactly kMaxTextLength units still passes.
    if (text.size() > kMaxTextLength) {
        throw shownError<ArgumentError>("document_tools.result.transform_too_many_characters",
                                        "文本过大，无法转换：最多 {limit} 个字符",
                                        {{QStringLiteral("limit"), kMaxTextLength}});
    }
}

QString TextTransformService::toUpperCase(const QString& text) const
{
    refuseTooLong(text);
    return text.toUpper();
}

QString TextTransformService::toLowerCase(const QString& text) const
{
    refuseTooLong(text);
    return text.toLower();
}

// Only a space starts a new piece, so a letter after a tab or "\n" is lower-cased: "foo\nbar baz"
// becomes "Foo\nbar Baz". Double spaces give empty pieces, which the join turns back into the same
// spacing.
QString TextTransformService::toTitleCase(const QString& text) const
{
    refuseTooLong(text);
    QStringList pieces = text.split(QLatin1Char(' '));
    for (QString& piece : pieces) {
        piece = capitalize(piece);
    }
    return pieces.join(QLatin1Char(' '));
}

QString TextTransformService::toSentenceCase(const QString& text) const
{
    refuseTooLong(text);
    if (text.isEmpty()) {
        return text;
    }
    // The split of "(?<=[.!?。！？])\s*" as ECMAScript's String.prototype.split performs it: an
    // empty match at the start of a piece does not split.
    QStringList pieces;
    // `p` is where the current piece starts and `q` is the place tested for a split, just after a
    // possible mark. For "hi. there" the mark is seen at q = 3, the whitespace runs to e = 4,
    // "hi." is stored and both move to 4; the rest, "there", is added after the loop, giving "Hi.
    // There".
    qsizetype p = 0;
    qsizetype q = 0;
    while (q < text.size()) {
        if (q == 0 || !isSentenceMark(text.at(q - 1).unicode())) {
            ++q;
            continue;
        }
        qsizetype e = q;
        while (e < text.size() && isWhitespace(text.at(e).unicode())) {
            ++e;
        }
        // After a split with no whitespace, `q` stands at `p` with the same mark still before it.
        // Without this step the loop would add empty pieces there without end.
        if (e == p) {
            ++q;
            continue;
        }
        // The piece keeps its mark, but the whitespace from `q` to `e` is dropped. The final join
        // puts one space in its place, even where a line break stood.
        pieces.append(text.mid(p, q - p));
        p = e;
        q = p;
    }
    pieces.append(text.mid(p));
    for (QString& piece : pieces) {
        piece = capitalize(piece);
    }
    return pieces.join(QLatin1Char(' '));
}

QString TextTransformService::toggleCase(const QString& text) const
{
    refuseTooLong(text);
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const QString unit(c);
        const QString upper = unit.toUpper();
        // A unit that upper-casing leaves alone is upper case already or has no case, so
        // lower-casing it is right for both: "aB1" becomes "Ab1". A unit may grow, as "ß" becomes
        // "SS", so the reserved size is only a guess.
        out.append(upper == unit ? unit.toLower() : upper);
    }
    return out;
}

// Makes every word boundary a space, then splits at spaces: "userID_list" becomes "user ID list"
// and gives three words. It checks no length itself; the transforms here do so before calling it.
QStringList TextTransformService::splitWords(const QString& text)
{
    const QString spaced = collapseRuns(text, [](char16_t c) { return c == u'_' || c == u'-' || isWhitespace(c); });
    QString split;
    // The most it can need: a boundary uses up two units and adds one space, so "aAaA" grows from
    // 4 to 6.
    split.reserve(spaced.size() + spaced.size() / 2);
    for (qsizetype i = 0; i < spaced.size();) {
        const char16_t c = spaced.at(i).unicode();
        // Only an ASCII lower-case letter followed directly by an ASCII capital is a boundary, so
        // "item2Name" stays one word.
        if (c >= u'a' && c <= u'z' && i + 1 < spaced.size() && spaced.at(i + 1) >= u'A' && spaced.at(i + 1) <= u'Z') {
            split.append(spaced.at(i));
            split.append(QLatin1Char(' '));
            split.append(spaced.at(i + 1));
            // The capital can be skipped as well, because a boundary never starts with one.
            i += 2;
        } else {
            split.append(spaced.at(i));
            ++i;
        }
    }
    // Skipping empty parts drops the spaces left by separators at the ends; a text of separators
    // alone gives an empty list.
    return split.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString TextTransformService::toCamelCase(const QString& text) const
{
    refuseTooLong(text);
    const QStringList words = splitWords(text);
    // first() must not be called on an empty list, which a text without words gives.
    if (words.isEmpty()) {
        return {};
    }
    QString out = words.first().toLower();
    for (qsizetype i = 1; i < words.size(); ++i) {
        out += capitalize(words.at(i));
    }
    return out;
}

QString TextTransformService::toPascalCase(const QString& text) const
{
    refuseTooLong(text);
    QString out;
    for (const QString& word : splitWords(text)) {
        out += capitalize(word);
    }
    return out;
}

QString TextTransformService::toSnakeCase(const QString& text) const
{
    refuseTooLong(text);
    return joinedWords(text, false, u'_');
}

QString TextTransformService::toKebabCase(const QString& text) const
{
    refuseTooLong(text);
    return joinedWords(text, false, u'-');
}

QString TextTransformService::toConstantCase(const QString& text) const
{
    refuseTooLong(text);
    return joinedWords(text, true, u'_');
}

QString TextTransformService::sortLinesAsc(const QString& text) const
{
    refuseTooLong(text);
    return mapLines(text, [](QStringList lines) {
        // Compares by UTF-16 code unit, not by locale or number: "B" sorts before "a", and "10"
        // before "9". std::sort may reorder equal lines, but those are identical.
        std::sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) { return QString::compare(a, b) < 0; });
        return lines;
    });
}

QString TextTransformService::sortLinesDesc(const QString& text) const
{
    refuseTooLong(text);
    return mapLines(text, [](QStringList lines) {
        // Must stay a strict ">", since std::sort requires that equal lines compare false both
        // ways.
        std::sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) { return QString::compare(a, b) > 0; });
        return lines;
    });
}

QString TextTransformService::reverseLines(const QString& text) const
{
    refuseTooLong(text);
    return mapLines(text, [](QStringList lines) {
        std::reverse(lines.begin(), lines.end());
        return lines;
    });
}

QString TextTransformService::removeDuplicateLines(const QString& text) const
{
    refuseTooLong(text);
    return mapLines(text, [](const QStringList& lines) {
        // The set answers whether a line was seen and the list keeps the order of first
        // appearance: "b\na\nb" becomes "b\na". Lines must match exactly, and blank lines count
        // too, so only the first empty one stays.
        QSet<QString> seen;
        QStringList kept;
        for (const QString& line : lines) {
            if (!seen.contains(line)) {
                seen.insert(line);
                kept.append(line);
            }
        }
        return kept;
    });
}

QString TextTransformService::addLineNumbers(const QString& text) const
{
    refuseTooLong(text);
    return mapLines(text, [](QStringList lines) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            lines[i] = QString::number(i + 1) + QStringLiteral(". ") + lines[i];
        }
        return lines;
    });
}

QString TextTransformService::removeLineNumbers(const QString& text) const
{
    refuseTooLong(text);
    return mapLines(text, [](QStringList lines) {
        for (QString& line : lines) {
            // Removes one prefix, so "1. 2. x" becomes "2. x". The prefix takes in all whitespace
            // after the number, so a numbered line's indentation goes with it. A length of 0
            // leaves the line alone.
            line.remove(0, lineNumberPrefix(line));
        }
        return lines;
    });
}

QString TextTransformService::trimEmptyLines(const QString& text) const
{
    refuseTooLong(text);
    return mapLines(text, [](const QStringList& lines) {
        QStringList kept;
        for (const QString& line : lines) {
            // Trimming is only for the test; a kept line retains its own spaces.
            if (!trimmed(line).isEmpty()) {
                kept.append(line);
            }
        }
        return kept;
    });
}

QString TextTransformService::trimSpaces(const QString& text) const
{
    refuseTooLong(text);
    // Only U+0020 runs are collapsed, so tabs and line breaks inside the text stay. Trimming comes
    // last because a run at an end still leaves one space.
    return trimmed(collapseRuns(text, [](char16_t c) { return c == u' '; }));
}

QString TextTransformService::removeAllWhitespace(const QString& text) const
{
    refuseTooLong(text);
    return filtered(text, [](char16_t c) { return !isWhitespace(c); });
}

QString TextTransformService::collapseWhitespace(const QString& text) const
{
    refuseTooLong(text);
    return trimmed(collapseRuns(text, isWhitespace));
}

QString TextTransformService::stripHtmlTags(const QString& text) const
{
    refuseTooLong(text);
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) == u'<') {
            // A tag is whatever lies between "<" and the next ">", so "a<b>c" becomes "ac". Text
            // between two tags and entities such as "&amp;" stay as they are.
            const qsizetype close = text.indexOf(QLatin1Char('>'), i + 1);
            if (close < 0) {
                // With no ">" left, no later "<" can close either, so the rest is copied as it
                // stands.
                out.append(QStringView(text).mid(i));
                break;
            }
            i = close + 1;
            continue;
        }
        out.append(text.at(i));
        ++i;
    }
    return out;
}

QString TextTransformService::removeSpecialChars(const QString& text) const
{
    refuseTooLong(text);
    return filtered(text, [](char16_t c) { return isWordChar(c) || isWhitespace(c) || isChinese(c); });
}

QString TextTransformService::removeNumbers(const QString& text) const
{
    refuseTooLong(text);
    return filtered(text, [](char16_t c) { return !isAsciiDigit(c); });
}

QString TextTransformService::keepOnlyNumbers(const QString& text) const
{
    refuseTooLong(text);
    return filtered(text, [](char16_t c) { return isAsciiDigit(c); });
}

QString TextTransformService::keepOnlyLetters(const QString& text) const
{
    refuseTooLong(text);
    return filtered(text, [](char16_t c) { return isAsciiLetter(c); });
}

QString TextTransformService::keepOnlyChinese(const QString& text) const
{
    refuseTooLong(text);
    return filtered(text, [](char16_t c) { return isChinese(c); });
}

QString TextTransformService::reverseText(const QString& text) const
{
    refuseTooLong(text);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = text.size(); i > 0;) {
        const QChar c = text.at(i - 1);
        // Walking backwards meets the low half first; the pair is written high half first to
        // remain valid. The check on `i` keeps at(i - 2) inside the text.
        if (c.isLowSurrogate() && i >= 2 && text.at(i - 2).isHighSurrogate()) {
            out.append(text.at(i - 2));
            out.append(c);
            i -= 2;
        } else {
            out.append(c);
            --i;
        }
    }
    return out;
}

QString TextTransformService::toFullWidth(const QString& text) const
{
    refuseTooLong(text);
    return mapCodePoints(text, [](char32_t c) -> char32_t {
        // Printable ASCII and its full-width forms lie in the same order 0xFEE0 apart: "A" 0x41
        // becomes 0xFF21. The space is handled apart because its wide form, 0x3000, is outside
        // that block.
        if (c >= 0x21 && c <= 0x7E) {
            return c + 0xFEE0;
        }
        return c == 0x20 ? 0x3000 : c;
    });
}

QString TextTransformService::toHalfWidth(const QString& text) const
{
    refuseTooLong(text);
    return mapCodePoints(text, [](char32_t c) -> char32_t {
        // The exact reverse of toFullWidth's ranges: 0xFF21 goes back to 0x41.
        if (c >= 0xFF01 && c <= 0xFF5E) {
            return c - 0xFEE0;
        }
        return c == 0x3000 ? 0x20 : c;
    });
}

QString TextTransformService::toTraditional(const QString& text) const
{
    refuseTooLong(text);
    return convertChineseScript(text, ChineseScript::traditional);
}

QString TextTransformService::toSimplified(const QString& text) const
{
    refuseTooLong(text);
    return convertChineseScript(text, ChineseScript::simplified);
}

QString TextTransformService::toPinyin(const QString& text) const
{
    refuseTooLong(text);
    // The three pinyin transforms differ only in the PinyinTone they pass.
    return PinyinConverter::instance().convert(text, QStringLiteral(" "), PinyinTone::none);
}

QString TextTransformService::toPinyinWithTone(const QString& text) const
{
    refuseTooLong(text);
    return PinyinConverter::instance().convert(text, QStringLiteral(" "), PinyinTone::marks);
}

QString TextTransformService::toPinyinWithToneNumber(const QString& text) const
{
    refuseTooLong(text);
    return PinyinConverter::instance().convert(text, QStringLiteral(" "), PinyinTone::numbers);
}

QString TextTransformService::addPinyinAnnotation(const QString& text, const QString& mode) const
{
    refuseTooLong(text);
    const PinyinConverter& converter = PinyinConverter::instance();
    QString out;
    out.reserve(text.size() * 4);
    for (const QChar c : text) {
        if (!PinyinConverter::isChinese(c.unicode())) {
            out.append(c);
            continue;
        }
        // The converter gets this one character without its neighbours, so the reading cannot
        // depend on the word around it.
        const QString pinyin = converter.single(c);
        if (mode == QLatin1String("ruby")) {
            // The <rp> parentheses are what a browser without ruby support shows around the
            // reading.
            out += QStringLiteral("<ruby>") + c + QStringLiteral("<rp>(</rp><rt>") + pinyin +
                   QStringLiteral("</rt><rp>)</rp></ruby>");
        } else if (mode == QLatin1String("inline")) {
            out += c + QStringLiteral("[") + pinyin + QStringLiteral("]");
        } else if (mode == QLatin1String("newline")) {
            // The reading goes on the line above its character, with no break after the character:
            // "中a" becomes "zhōng\n中a".
            out += pinyin + QStringLiteral("\n") + c;
        } else {
            out += c + QStringLiteral("(") + pinyin + QStringLiteral(")");
        }
    }
    return out;
}

}  // namespace tolvane
