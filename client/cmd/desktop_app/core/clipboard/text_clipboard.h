#pragma once

// The system clipboard as far as the app writes plain text to it. The completion ends once the
// text is on the clipboard and fails when it could not be put there; tests put their own in
// place through textClipboardProvider.

#include <QCoro/QCoroTask>
#include <QString>

namespace tolvane {

class TextClipboard {
public:
    virtual ~TextClipboard() = default;
    virtual QCoro::Task<void> writeText(QString text) = 0;
};

} // namespace tolvane
