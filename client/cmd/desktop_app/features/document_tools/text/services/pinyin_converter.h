#pragma once

// Chinese to pinyin over the generated Unihan reading table (first reading of a character) and a
// small phrase table for common words whose first reading is wrong (银行, 重庆). Traditional
// characters of the script table are read as their simplified form first.
//
//   PinyinConverter::instance().convert(u"你好ab", u" ", PinyinTone::numbers);   // "ni3 hao3 a b"
//   PinyinConverter::instance().initials(u"你好 ab");                             // "nh ab"

#include "core/utils/app_errors.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace tolvane {

enum class PinyinTone { marks, numbers, none };

// "Can't convert to pinyin: " and the character without a reading.
class PinyinConversionError : public AppError {
    using AppError::AppError;
};

class PinyinConverter {
public:
    static const PinyinConverter& instance();

    // Syllables and kept characters, each an item, joined by `separator`. Throws PinyinConversionError.
    QString convert(const QString& text, const QString& separator, PinyinTone tone) const;
    // First letters of the syllables of every run of Chinese characters; the rest copied.
    QString initials(const QString& text) const;
    // The tone-marked reading of one character. Throws PinyinConversionError.
    QString single(QChar character) const;
    static bool isChinese(char32_t code);

    // Tone-marked syllable in another style ("nǚ": "nv3" with numbers, "nv" without).
    static QString restyle(const QString& marked, PinyinTone tone);

private:
    PinyinConverter();
    struct Syllable {
        QString marked;
        QString numbered;
        QString plain;
    };
    const Syllable* readingOf(char16_t character) const;
    QStringList items(const QString& text, PinyinTone tone) const;

    QVector<Syllable> readings_;  // by code point from U+4E00; empty marked: no reading
    Syllable zero_;               // 〇
    QHash<QString, QList<Syllable>> phrases_;
    int longestPhrase_ = 0;
};

}  // namespace tolvane
