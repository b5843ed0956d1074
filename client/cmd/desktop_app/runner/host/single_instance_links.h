#pragma once

// One running app per user data folder, as far as application links go: a start with links
// hands them to the running app over a local socket and ends; the first start listens on that
// socket and keeps its own links and the forwarded ones until App takes them (HostLinks).
//
//   SingleInstanceLinks links(singleInstanceServerName(), applicationLinks(application.arguments()));
//   if (links.forwardedToRunningApp()) return 0;
//   links.listen();

#include "runner/module/app_module_entry.h"

#include <QObject>
#include <QStringList>

#include <functional>

class QLocalServer;

namespace tolvane {

// The arguments that are application links (brivanta:…, or an http(s) address), in order.
QStringList applicationLinks(const QStringList& arguments);
// Per user and per data folder (BRIVANTA_HOME when set, else the user's data location).
QString singleInstanceServerName();

class SingleInstanceLinks : public QObject, public HostLinks {
    Q_OBJECT
public:
    SingleInstanceLinks(QString serverName, QStringList ownLinks, QObject* parent = nullptr);
    ~SingleInstanceLinks() override;

    // Sends this start's links to an app already listening; false when none is (or there are no links).
    bool forwardedToRunningApp();
    // Listens for later starts; a socket left by an app that is gone is replaced.
    bool listen();

    void setSink(std::function<void(const QString& link)> sink) override;
    const QStringList& held() const { return held_; }

signals:
    void linkReceived(const QString& link);

private:
    void receive(const QString& link);

    QString serverName_;
    QStringList ownLinks_;
    QStringList held_;
    std::function<void(const QString&)> sink_;
    QLocalServer* server_ = nullptr;
};

}  // namespace tolvane
