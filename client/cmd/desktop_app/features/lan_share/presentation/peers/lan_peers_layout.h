#pragma once

// The peers page's measures and small formats, apart from the widgets so they can be checked
// as tables.
//
//   capabilityMetricWidth(1000)   // 192: five columns
//   lanPeerHeaderMaxHeight(800)   // 620

#include <QDateTime>
#include <QString>

namespace tolvane {

constexpr int kCapabilityGap = 10;

// Columns of the capability overview: 5 from 980, 4 from 760, 3 from 540, 2 from 360, else 1.
int capabilityColumns(double width);
// (w − (n − 1) × 10) / n clamped to 150..240; 190 for an unusable width.
double capabilityMetricWidth(double width);
// max(h − 180, 120); unbounded (infinity) for an unusable height.
double lanPeerHeaderMaxHeight(double height);
// 0.34 of the width, clamped to 220..300.
double localFilterFieldWidth(double width);

// "2026-03-03 09:05": UTC as held, no seconds.
QString formatPeerDateTime(const QDateTime& at);
// "ID：" + the id's first 8 characters + "...".
QString nicknameDialogIdLine(const QString& peerId);

} // namespace tolvane
