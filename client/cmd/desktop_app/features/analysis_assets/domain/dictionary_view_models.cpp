/*
 * Maps the facade's dictionary messages one way into Qt value records, converting UTF-8 strings to
 * QString. Empty optional texts become absent values, and nothing in a record refers back to its
 * message.
 */
#include "features/analysis_assets/domain/dictionary_view_models.h"

#include "core/services/wire_text_list.h"

namespace tolvane {

DictionaryInfo DictionaryInfo::fromPb(const brivanta::facade::analysis::DictionaryInfo& message)
{
    // sizeBytes keeps its initial 0, so formattedSize() reads "0 B" for a mapped record.
    DictionaryInfo info;
    info.id = QString::fromStdString(message.id());
    info.name = QString::fromStdString(message.name());
    info.entryCount = message.entry_count();
    if (!message.description().empty())
        info.description = QString::fromStdString(message.description());
    info.enabled = message.enabled();
    return info;
}

DictionaryEntry DictionaryEntry::fromPb(const brivanta::facade::analysis::DictionaryEntry& message)
{
    DictionaryEntry entry;
    entry.word = QString::fromStdString(message.word());
    // An absent pos and a present empty one compare unequal, so mapping empty to absent keeps
    // equality between records consistent.
    if (!message.pos().empty())
        entry.pos = QString::fromStdString(message.pos());
    entry.weight = message.weight();
    return entry;
}

SynonymGroup SynonymGroup::fromPb(const brivanta::facade::analysis::SynonymGroup& message)
{
    SynonymGroup group;
    group.id = QString::fromStdString(message.id());
    group.mainWord = QString::fromStdString(message.main_word());
    group.synonyms = wireTextList(message.synonyms());
    return group;
}

} // namespace tolvane
