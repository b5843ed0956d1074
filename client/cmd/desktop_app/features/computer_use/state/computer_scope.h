#pragma once

// Whose computer-use session: the active space and the chat thread. Only the thread is sent to the
// node agent; the space keeps the controllers of different spaces apart.

#include <QString>

#include <compare>

namespace tolvane {

struct ComputerScope {
    QString space;
    QString thread;

    friend bool operator==(const ComputerScope&, const ComputerScope&) = default;
    friend bool operator<(const ComputerScope& a, const ComputerScope& b)
    {
        return a.space != b.space ? a.space < b.space : a.thread < b.thread;
    }
};

} // namespace tolvane
