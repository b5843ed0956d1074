#pragma once

// Picks the output name of a node-agent conversion before the node agent is asked: the wanted
// path when nothing is there, else the first free stem_1 … stem_9999 sibling, never an input's
// path nor a name that a running call holds. The returned claim holds the name until it goes.
//
//   auto claim = co_await claimFreeOutputName("/out/a.mp4", {"/in/a.gif"});
//   if (claim) call(claim->path());

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tolvane {

// The output names that node-agent calls of this process are writing right now: a name is held
// from the moment it is chosen until its call ends, so two calls never pick the same one.
class HeldOutputNames {
public:
    static HeldOutputNames& instance();
    const QSet<QString>& names() const { return names_; }
    void hold(const QString& path) { names_.insert(path); }
    void release(const QString& path) { names_.remove(path); }

private:
    QSet<QString> names_;
};

// The path when nothing is there (and no running call holds it), else the first free
// stem_1 … stem_9999 sibling; absent when all are taken. Looks at the disk: run it on a worker.
std::optional<QString> resolveOutputFile(const QString& path, const QSet<QString>& held);

class OutputNameClaim {
public:
    explicit OutputNameClaim(QString path);
    ~OutputNameClaim();
    OutputNameClaim(const OutputNameClaim&) = delete;
    OutputNameClaim& operator=(const OutputNameClaim&) = delete;

    const QString& path() const { return path_; }

private:
    QString path_;
};

// Absent when every numbered name is taken. Creates the output folder; throws when it cannot.
QCoro::Task<std::shared_ptr<OutputNameClaim>> claimFreeOutputName(QString wanted, QStringList inputs);

}  // namespace tolvane
