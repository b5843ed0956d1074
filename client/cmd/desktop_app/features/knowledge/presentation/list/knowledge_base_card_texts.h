#pragma once

// What a knowledge-base card writes: its label chips and its stats line, apart from the card so
// that the rules can be checked without a window.
//
//   LabelChips chips = labelChipsFor(base.labels);   // five labels: three chips and "+2"
//   createdDateText(base.createdAt);                 // "3/7 创建"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tolvane {

inline constexpr int kCardLabelChips = 3;

struct LabelChips {
    QStringList shown;
    QString overflow;  // empty with three labels or fewer
};

LabelChips labelChipsFor(const QStringList& labels);
// Month and day of the local date, without leading zeros.
QString createdDateText(const QDateTime& createdAt);
QString documentCountText(int count);

} // namespace tolvane
