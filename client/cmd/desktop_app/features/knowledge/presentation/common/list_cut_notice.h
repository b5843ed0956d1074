#pragma once

// The line under a list that the node agent had more of than one screen reads: it says that only
// the first entries are shown, so that a missing entry is not taken for a lost one.
//
//   column->addWidget(listCutNotice(t("kb.list.cut_short", nullptr, {{"count", 10000}}), "knowledge_list_cut_short"));

#include <QString>

class QLabel;

namespace tolvane {

QLabel* listCutNotice(const QString& text, const QString& objectName);

} // namespace tolvane
