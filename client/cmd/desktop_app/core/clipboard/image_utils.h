#pragma once

// Copying a result's text from a view: the text goes to the clipboard of the view's provider
// scope, and once it is there "Copied to clipboard" is shown in the UI language, unless the view
// has left the view tree meanwhile. A failed write is not caught: the completion fails and
// nothing is shown.
//
//   launchGuarded(ImageUtils::copyToClipboard(this, result.fullText));

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace tolvane {

class ImageUtils {
public:
    ImageUtils() = delete;

    static QCoro::Task<void> copyToClipboard(const QWidget* context, QString text);
};

} // namespace tolvane
