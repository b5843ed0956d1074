#pragma once

// One running app per user data folder: a later start hands its links (if it has any) to the
// running app over a local socket, asks it to bring its window forward, and ends before it opens
// a window of its own. Two apps signed in on the same data would fight over it, and a window
// closed to the background has no other way back on a desktop without a tray. The first start
// listens on that socket and keeps its own links and the forwarded ones until App takes them
// (HostLinks).
//
//   SingleInstanceLinks links(singleInstanceServerName(), applicationLinks(application.arguments()));
//   if (links.forwardedToRunningApp()) return 0;
//   links.startListening();   // the socket is made while the window is built
//   ...
//   links.listen();
//   links.showOnRequest(window.get());

#include "runner/module/app_module_entry.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <future>

class QWidget;

namespace tolvane {

// The arguments that are application links (brivanta:…, or an http(s) address), in order.
QStringList applicationLinks(const QStringList& arguments);
// Per user and per data folder (BRIVANTA_HOME when set, else the user's data location).
QString singleInstanceServerName();

class LocalLineServer;

class SingleInstanceLinks : public QObject, public HostLinks {
    Q_OBJECT
public:
    SingleInstanceLinks(QString serverName, QStringList ownLinks, QObject* parent = nullptr);
    ~SingleInstanceLinks() override;

    // Sends this start's links to an app already listening and asks it to show its window; false
    // when none is.
    bool forwardedToRunningApp();
    // Starts making the socket later starts reach this app at, on a worker thread: in a
    // temporary folder on a busy disk its few file operations can take milliseconds, which the
    // caller spends on its window instead. Later starts find the app once the socket is in
    // place, served or not yet; listen() serves it.
    void startListening();
    // Listens for later starts, on the socket startListening() made (else on one made now); a
    // socket left by an app that is gone is replaced. False when another app of this folder
    // answers (it keeps the socket) or no socket could be made.
    bool listen();
    // Each later start shows `window` again (hidden or minimised), raised and active, for as long
    // as the window lives.
    void showOnRequest(QWidget* window);

    void setSink(std::function<void(const QString& link)> sink) override;
    const QStringList& held() const { return held_; }

signals:
    void linkReceived(const QString& link);
    // A later start asked for the window.
    void showRequested();

private:
    void receive(const QString& link);

    QString serverName_;
    QStringList ownLinks_;
    QStringList held_;
    std::function<void(const QString&)> sink_;
    LocalLineServer* server_ = nullptr;
    std::future<int> socketBeingMade_;
};

}  // namespace tolvane
