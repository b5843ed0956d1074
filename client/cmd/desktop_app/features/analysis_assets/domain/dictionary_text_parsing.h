#pragma once

// The word lists a user types or imports, read into what the facade takes. Lines are split at
// line feeds and trimmed, so carriage returns and indentation do not matter.
//
//   auto entries = parseBatchDictionaryLines(QStringLiteral("苹果 n 2.5\n# note\n香蕉"));

#include "brivanta/facade/analysis/analysis_dictionary_facade.pb.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tolvane {

// One entry per line "word [pos [weight]]": a line of fewer than three tokens leaves the weight
// unset, a third token that is not a number gives 1.0, further tokens are ignored. Blank lines
// and lines starting with "#" are skipped.
QList<brivanta::facade::analysis::DictionaryEntry> parseBatchDictionaryLines(const QString& text);

// One word per non-blank line that does not start with "#"; order and duplicates kept.
QStringList parsePlainWords(const QString& text);

struct SynonymLine {
    QString mainWord;
    QStringList synonyms;

    bool operator==(const SynonymLine&) const = default;
};

// "main syn1 syn2 ...", separated by white space only (a comma belongs to its token); lines of
// fewer than two tokens or whose first token starts with "#" are skipped.
QList<SynonymLine> parseSynonymLines(const QString& text);

} // namespace tolvane
