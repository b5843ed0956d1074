#pragma once

// The dictionary tab's records as the screens show them, mapped from the facade's messages.

#include "brivanta/facade/analysis/analysis_dictionary_facade.pb.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

struct DictionaryInfo {
    QString id;
    QString name;
    int entryCount = 0;
    std::optional<QString> description;   // none when the message's is empty
    bool enabled = false;
    qint64 sizeBytes = 0;                 // the message carries no size

    QString formattedSize() const { return QString::number(sizeBytes) + QStringLiteral(" B"); }

    static DictionaryInfo fromPb(const brivanta::facade::analysis::DictionaryInfo& message);
    friend bool operator==(const DictionaryInfo&, const DictionaryInfo&) = default;
};

// One word of a dictionary; within a dictionary it is named by its word.
struct DictionaryEntry {
    QString word;
    std::optional<QString> pos;   // none when the message's is empty
    double weight = 0.0;

    static DictionaryEntry fromPb(const brivanta::facade::analysis::DictionaryEntry& message);
    friend bool operator==(const DictionaryEntry&, const DictionaryEntry&) = default;
};

// One page of a dictionary's entries; totalCount counts every matching entry on the node agent.
struct DictionaryEntriesResult {
    QList<DictionaryEntry> entries;
    int totalCount = 0;

    friend bool operator==(const DictionaryEntriesResult&, const DictionaryEntriesResult&) = default;
};

struct SynonymGroup {
    QString id;
    QString mainWord;
    QStringList synonyms;

    static SynonymGroup fromPb(const brivanta::facade::analysis::SynonymGroup& message);
    friend bool operator==(const SynonymGroup&, const SynonymGroup&) = default;
};

} // namespace tolvane
