#pragma once

// What a routed page that failed to build is replaced with; the failure goes to the log only.

#include <QWidget>

#include <exception>

namespace tolvane {

class PageErrorView : public QWidget {
    Q_OBJECT
public:
    explicit PageErrorView(QWidget* parent = nullptr);

    // Logs the failure and makes the view that stands in for the page.
    static QWidget* forFailure(const std::exception_ptr& error);
};

}  // namespace tolvane
