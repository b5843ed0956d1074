#pragma once

// How often the status bar's ticker has shown each finished batch: at most three turns each, one
// count per timer tick however often the line is drawn in that tick.

#include <QHash>
#include <QSet>
#include <QString>

namespace tolvane {

class StatusBarTerminalDisplayLimiter {
public:
    static constexpr int maxDisplays = 3;

    int displayCountFor(const QString& key) const { return displayCounts_.value(key, 0); }
    bool canDisplay(const QString& key) const { return displayCountFor(key) < maxDisplays; }
    void markDisplayed(const QString& key, int tick);
    // Forgets every key not in `keys`.
    void retainKeys(const QSet<QString>& keys);

private:
    QHash<QString, int> displayCounts_;
    QHash<QString, int> lastDisplayedTick_;
};

}  // namespace tolvane
