#pragma once

// A check box that shows no text of its own: one at the head of a row it ticks (a file, a line, a
// role), or over a list whose rows it ticks all. A screen reader reads the box alone, so it is
// named by what it ticks: the row's own words, or "select all".
//
//   auto* tick = spokenCheckBox(file.name, QStringLiteral("kb_import_file_3_check"));
//   auto* every = spokenCheckBox(tr("common.select_all", QStringLiteral("全选")), QStringLiteral("kb_import_select_all"));

#include <QString>

class QCheckBox;

namespace tolvane {

QCheckBox* spokenCheckBox(const QString& name, const QString& key);

}  // namespace tolvane
