/*
 * Turns lines of text into file stems, numbers the repeats and adds the extension last. Nothing is
 * kept between calls, so the numbering starts afresh with each list.
 */
#include "features/image_tools/services/code/batch_code_output_naming.h"

#include <QHash>

namespace tolvane {

// Traced on " a / b..": replacing gives "_a___b..", collapsing gives "_a_b..", and trimming the
// ends gives "a_b".
QString BatchCodeOutputNaming::sanitizeStem(const QString& content, const QString& fallbackStem)
{
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    QString stem;
    stem.reserve(content.size());
    bool inSpace = false;
    for (const QChar c : content) {
        if (c.isSpace()) {
            if (!inSpace) {
                stem += u'_';
            }
            inSpace = true;
            continue;
        }
        inSpace = false;
        // Control characters are no more welcome in a name than the reserved ones.
        stem += forbidden.contains(c) || c.category() == QChar::Other_Control ? QChar(u'_') : c;
    }
    // A second pass is needed because underscores from spaces, from replaced characters and from
    // the content itself can stand side by side.
    QString collapsed;
    collapsed.reserve(stem.size());
    for (const QChar c : stem) {
        if (c == u'_' && collapsed.endsWith(u'_')) {
            continue;
        }
        collapsed += c;
    }
    // Cut before the ends are trimmed, so a "." or "_" left last by the cut goes too.
    collapsed.truncate(kMaxStem);
    qsizetype begin = 0;
    qsizetype end = collapsed.size();
    while (begin < end && (collapsed[begin] == u'.' || collapsed[begin] == u'_')) {
        ++begin;
    }
    while (end > begin && (collapsed[end - 1] == u'.' || collapsed[end - 1] == u'_')) {
        --end;
    }
    const QString result = collapsed.mid(begin, end - begin);
    return result.isEmpty() ? fallbackStem : result;
}

QString BatchCodeOutputNaming::appendDuplicateSuffix(const QString& stem, int occurrence)
{
    const QString suffix = u'_' + QString::number(occurrence);
    QString cut = stem;
    // Shortens the stem, not the number: a 50-character stem with "_2" is cut to 48, and the
    // result is 50 again.
    if (suffix.size() < kMaxStem && cut.size() > kMaxStem - suffix.size()) {
        cut.truncate(kMaxStem - suffix.size());
    }
    return cut + suffix;
}

QStringList BatchCodeOutputNaming::uniqueStems(const QStringList& contents, const QString& fallbackStem)
{
    QHash<QString, int> counts;
    QStringList stems;
    stems.reserve(contents.size());
    for (const QString& content : contents) {
        QString stem = sanitizeStem(content, fallbackStem);
        // Counted on the cleaned stem before any suffix, so lines that differ only in replaced
        // characters share a count. Two empty lines with fallback "qrcode" give "qrcode" and
        // "qrcode_2".
        const int count = ++counts[stem.toLower()];
        if (count > 1) {
            stem = appendDuplicateSuffix(stem, count);
        }
        stems.append(stem);
    }
    return stems;
}

QString BatchCodeOutputNaming::fileName(const QString& stem, const QString& extension)
{
    return stem + u'.' + (extension.startsWith(u'.') ? extension.mid(1) : extension);
}

QStringList BatchCodeOutputNaming::uniqueFileNames(const QStringList& contents, const QString& extension,
                                                  const QString& fallbackStem)
{
    QStringList names = uniqueStems(contents, fallbackStem);
    for (QString& name : names) {
        name = fileName(name, extension);
    }
    return names;
}

}  // namespace tolvane
