#pragma once

// The records of a repeated protocol field, each turned by `convert` into the app's record, in the
// message's order, as a QList or a std::vector (whichever the record type's owners hold):
//
//   co_return wireRecordList<QList>(reply.statuses(), convertOSTrustStatus);
//   page.conflicts = wireRecordList<std::vector>(reply.conflicts(), convertToAnalysisResultConflictSummary);

#include <type_traits>

namespace tolvane {

template <template <class...> class List, class Records, class Convert>
auto wireRecordList(const Records& records, Convert convert)
{
    List<std::decay_t<decltype(convert(*records.begin()))>> list;
    for (const auto& record : records)
        list.push_back(convert(record));
    return list;
}

} // namespace tolvane
