#pragma once

// What the software page's parts ask of the page: run the repair flow for components, copy a
// text with its success message, and fetch again.

#include <QStringList>

#include <functional>

namespace tolvane {

struct SoftwarePageActions {
    std::function<void(QStringList componentIds)> repair;
    std::function<void(QString text, QString message)> copy;
    std::function<void()> refresh;
};

} // namespace tolvane
