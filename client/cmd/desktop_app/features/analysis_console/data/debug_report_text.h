#pragma once

// Pieces shared by the debug reports: the 39-character rules, the processing time in ms, a
// line builder whose every line ends in a line feed, and the cut with "...".

#include <QString>
#include <QStringList>

namespace tolvane {

QString heavyRule();
QString lightRule();

// Microseconds as milliseconds with two decimals and "ms": 1234 → "1.23ms".
QString processingMs(qint64 microseconds);

// The first `limit` code units and "..." when longer; a cut never splits a surrogate pair.
QString cutWithEllipsis(const QString& text, int limit);

class ReportLines {
public:
    void add(const QString& line) { lines_.append(line); }
    QString text() const;

private:
    QStringList lines_;
};

} // namespace tolvane
