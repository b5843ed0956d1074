/*
 * Turns Chinese text into pinyin in two stages: the constructor loads character readings and
 * phrases once, storing each syllable in three tone styles, and the lookups then only pick a
 * style. items() does the main work: it folds traditional characters to simplified ones, tries
 * phrases before single characters and passes other text through. convert() joins its items, while
 * initials() hands it one run of Chinese at a time and keeps first letters. A Chinese character
 * without a reading ends the call with PinyinConversionError.
 */
#include "features/document_tools/text/services/pinyin_converter.h"

#include "features/document_tools/text/services/pinyin_phrases.h"
#include "features/document_tools/text/services/pinyin_readings.h"
#include "features/document_tools/text/services/script_table.h"

#include "core/i18n/tr.h"

namespace tolvane {

namespace {

// The two bounds also fix the length and indexing of readings_: 0x9FA5 - 0x4E00 + 1 = 20902 slots,
// with 你 (U+4F60) in slot 352. 〇 lies below the range, so it is kept in zero_ instead.
constexpr char16_t kFirstChinese = 0x4E00;
constexpr char16_t kLastChinese = 0x9FA5;
constexpr char16_t kZero = 0x3007;

QString missingReading(const QString& character)
{
    return tr(QStringLiteral("text_tools.pinyin.missing_reading"), QStringLiteral("Can't convert to pinyin: {character}"),
              {{QStringLiteral("character"), character}});
}

// A tone-marked syllable as (plain letters with ü, tone 1-5).
std::pair<QString, int> splitTone(const QString& marked)
{
    // Form D parts the tone mark from its vowel, but also parts ü into u and a diaeresis. The
    // diaeresis is no tone and stays among the letters, so form C can rebuild ü at the end: nǚ
    // becomes n, u, U+0308, U+030C and returns as nü with tone 3.
    const QString decomposed = marked.normalized(QString::NormalizationForm_D);
    QString letters;
    // A syllable without a tone mark keeps 5, the neutral tone: "de" is written "de5" with
    // numbers.
    int tone = 5;
    for (const QChar c : decomposed) {
        switch (c.unicode()) {
        case 0x0304: tone = 1; break;
        case 0x0301: tone = 2; break;
        case 0x030C: tone = 3; break;
        case 0x0300: tone = 4; break;
        default: letters.append(c);
        }
    }
    return {letters.normalized(QString::NormalizationForm_C), tone};
}

}  // namespace

const PinyinConverter& PinyinConverter::instance()
{
    static const PinyinConverter converter;
    return converter;
}

PinyinConverter::PinyinConverter() : readings_(kLastChinese - kFirstChinese + 1)
{
    for (std::size_t i = 0; i < kPinyinReadingCount; ++i) {
        const PinyinReading& reading = kPinyinReadings[i];
        const QString marked = QString::fromUtf8(reinterpret_cast<const char*>(reading.syllable));
        const Syllable syllable{marked, restyle(marked, PinyinTone::numbers), restyle(marked, PinyinTone::none)};
        // A row outside both ranges is dropped, and a slot that gets no row keeps its empty
        // syllable, which readingOf() turns into a null pointer.
        if (reading.code == kZero) {
            zero_ = syllable;
        } else if (reading.code >= kFirstChinese && reading.code <= kLastChinese) {
            readings_[qsizetype(reading.code - kFirstChinese)] = syllable;
        }
    }
    if (zero_.marked.isEmpty()) {
        // The Unihan readings give 〇 none.
        const QString ling = QStringLiteral("líng");
        zero_ = {ling, restyle(ling, PinyinTone::numbers), restyle(ling, PinyinTone::none)};
    }
    for (const auto& [phrase, syllables] : pinyinPhrases()) {
        QList<Syllable> styledSyllables;
        for (const QString& marked : syllables.split(QLatin1Char(' '))) {
            styledSyllables.append({marked, restyle(marked, PinyinTone::numbers), restyle(marked, PinyinTone::none)});
        }
        phrases_.insert(phrase, styledSyllables);
        // Bounds the window items() tries at each position, so a longer phrase in the table needs
        // no change there.
        longestPhrase_ = std::max(longestPhrase_, int(phrase.size()));
    }
}

bool PinyinConverter::isChinese(char32_t code)
{
    return (code >= kFirstChinese && code <= kLastChinese) || code == kZero;
}

QString PinyinConverter::restyle(const QString& marked, PinyinTone tone)
{
    if (tone == PinyinTone::marks) {
        return marked;
    }
    auto [letters, number] = splitTone(marked);
    // Has to follow splitTone(): in the marked syllable ǚ is a single character that a search for
    // ü would not find.
    letters.replace(QChar(0x00FC), QLatin1Char('v'));
    return tone == PinyinTone::numbers ? letters + QString::number(number) : letters;
}

const PinyinConverter::Syllable* PinyinConverter::readingOf(char16_t character) const
{
    // items() passes characters it has already folded, but single() passes them raw, so the fold
    // is needed here too.
    const char16_t simplified = traditionalToSimplified().value(character, character);
    const Syllable* syllable = nullptr;
    if (simplified == kZero) {
        syllable = &zero_;
    } else if (simplified >= kFirstChinese && simplified <= kLastChinese) {
        syllable = &readings_[qsizetype(simplified - kFirstChinese)];
    }
    return syllable && !syllable->marked.isEmpty() ? syllable : nullptr;
}

QStringList PinyinConverter::items(const QString& text, PinyinTone tone) const
{
    // The explicit reference return type lets the chosen style be read from the stored syllable
    // without building a temporary string.
    const auto pick = [tone](const Syllable& s) -> const QString& {
        return tone == PinyinTone::marks ? s.marked : tone == PinyinTone::numbers ? s.numbered : s.plain;
    };
    QString simplified = text;
    const QHash<char16_t, char16_t>& toSimplified = traditionalToSimplified();
    for (QChar& c : simplified) {
        c = QChar(toSimplified.value(c.unicode(), c.unicode()));
    }
    QStringList out;
    out.reserve(simplified.size());
    for (qsizetype i = 0; i < simplified.size();) {
        const char16_t c = simplified.at(i).unicode();
        if (isChinese(c)) {
            bool matched = false;
            // The shortest phrase wins, starting at two characters: 差不多 is found at length 3 only
            // because no phrase 差不 exists. 銀行 has become 银行 by now, so it matches too and gives
            // yín háng.
            for (qsizetype length = 2; length <= longestPhrase_ && i + length <= simplified.size(); ++length) {
                const auto phrase = phrases_.constFind(simplified.mid(i, length));
                if (phrase != phrases_.cend()) {
                    for (const Syllable& syllable : *phrase) {
                        out.append(pick(syllable));
                    }
                    i += length;
                    matched = true;
                    break;
                }
            }
            if (matched) {
                continue;
            }
            const Syllable* syllable = readingOf(c);
            if (!syllable) {
                throw PinyinConversionError(missingReading(simplified.mid(i, 1)));
            }
            out.append(pick(*syllable));
            ++i;
            continue;
        }
        // A surrogate pair stays together as one item; otherwise convert() would put the separator
        // between its halves.
        const qsizetype width =
            simplified.at(i).isHighSurrogate() && i + 1 < simplified.size() && simplified.at(i + 1).isLowSurrogate() ? 2 : 1;
        // Kept characters come from the original text. Folding swaps one code unit for one, so the
        // index is the same in both strings.
        out.append(text.mid(i, width));
        i += width;
    }
    return out;
}

QString PinyinConverter::convert(const QString& text, const QString& separator, PinyinTone tone) const
{
    if (text.isEmpty()) {
        return {};
    }
    return items(text, tone).join(separator);
}

QString PinyinConverter::initials(const QString& text) const
{
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        if (!isChinese(traditionalToSimplified().value(text.at(i).unicode(), text.at(i).unicode()))) {
            out.append(text.at(i));
            ++i;
            continue;
        }
        // The whole run goes to items() at once so that phrases can match inside it: 长大 gives
        // "zhang da" and so "zd". Cutting it into characters would lose the phrase readings.
        qsizetype end = i;
        while (end < text.size() &&
               isChinese(traditionalToSimplified().value(text.at(end).unicode(), text.at(end).unicode()))) {
            ++end;
        }
        for (const QString& syllable : items(text.mid(i, end - i), PinyinTone::none)) {
            out.append(syllable.left(1));
        }
        i = end;
    }
    return out;
}

QString PinyinConverter::single(QChar character) const
{
    // No neighbouring characters are seen here, so phrase readings do not apply.
    const Syllable* syllable = readingOf(character.unicode());
    if (!syllable) {
        throw PinyinConversionError(missingReading(QString(character)));
    }
    return syllable->marked;
}

}  // namespace tolvane
