#pragma once

// The stream of application links (brivanta:… and the web form of space invitations) that the
// platform hands to the running app: on Linux the host reads them from its command line and from
// later starts that forward theirs to it.
//
//   IncomingLinks::instance().subscribe([](const QString& link) { ... });   // gets held ones first
//   deliverIncomingLink(QStringLiteral("brivanta:///invite/K7M2P9QX"));      // from the host
//
// Links that arrive before anybody subscribed are held, in order, and handed to the first
// subscriber at once. Everything runs on the UI thread.

#include <QString>
#include <QStringList>

#include <functional>

namespace tolvane {

class IncomingLinks {
public:
    using Listener = std::function<void(const QString& link)>;

    static IncomingLinks& instance();

    // The one listener; a later call replaces it.
    void subscribe(Listener listener);
    void deliver(const QString& link);

private:
    Listener listener_;
    QStringList held_;
};

// The host's way in (exported from App for the host's module).
void deliverIncomingLink(const QString& link);

}  // namespace tolvane
