#pragma once

#include <QObject>
#include <QString>

namespace tolvane {

// The router's current location as the feedback listener sees it: a text that changes with
// navigation. The router provides the production implementation.
class RouteLocationSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QString location() const = 0;

signals:
    void locationChanged();
};

}  // namespace tolvane
