#pragma once

// Picks the output name of a node-agent conversion before the node agent is asked: the wanted
// path when nothing is there, else the first free stem_1 … stem_9999 sibling, never an input's
// path nor a name that a running call holds. The returned claim holds the name until it goes.
//
//   auto claim = co_await claimFreeOutputName("/out/a.mp4", {"/in/a.gif"});
//   if (claim) call(claim->path());

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tolvane {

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
