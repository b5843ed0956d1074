#pragma once

// The Chinese the demo's fakes hand to the app as data (names of tasks, files, peers, spaces, the
// node agent's own labels): every run of ideographs written in the sources under testing/, and the
// first character of each, which an avatar shows for a name; and those of the packaged files a
// screen shows as they are.
//
//   if (demoDataRuns().contains(run)) { /* data, shown as it came */ }

#include <QSet>
#include <QString>
#include <QStringList>

namespace tolvane::test {

// Each maximal run of CJK ideographs of `text`, in order.
QStringList ideographRuns(const QString& text);

// Each maximal run of CJK characters of `text`: ideographs and the full-width punctuation a
// Chinese text sets among them ("，", "「」", "："), in order.
QStringList cjkRuns(const QString& text);

// The runs of the demo's sources, read once.
const QSet<QString>& demoDataRuns();

}  // namespace tolvane::test
