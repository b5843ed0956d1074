#pragma once

// Remembers which collapsible sections the user opened, by a key the section derives from its
// content, so that a bubble rebuilt while scrolling or streaming opens as the user left it.
//
//   const bool open = ExpansionMemory::shared().isExpanded(key);
//   ExpansionMemory::shared().setExpanded(key, true);

#include <QHash>
#include <QString>

namespace tolvane {

class ExpansionMemory {
public:
    static ExpansionMemory& shared();

    bool isExpanded(const QString& key, bool fallback = false) const { return expanded_.value(key, fallback); }
    void setExpanded(const QString& key, bool expanded) { expanded_.insert(key, expanded); }
    void clear() { expanded_.clear(); }

private:
    QHash<QString, bool> expanded_;
};

}  // namespace tolvane
