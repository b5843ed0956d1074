#pragma once

// How the image tools collect their input files. For the stitch, GIF and overlay tools a path is
// taken when the text after its last "." (the whole path without one), lower-cased, is one of the
// tool's extensions; the content plays no part. A folder is listed recursively, following links
// but never entering a folder twice, keeps regular files only, stops at kMaxScannedFiles and is
// sorted by UTF-16 code units of the full path (so 10.png comes before 2.png, B before a).
//
//   co_await ImageInputCollection::addDropped(paths, this, {"jpg", "png"}, [this](QStringList found) { return add(found); });

#include <QCoro/QCoroTask>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;

class ImageInputCollection {
public:
    ImageInputCollection() = delete;

    static constexpr int kMaxScannedFiles = 10000;

    static bool isAccepted(const QString& path, const QStringList& extensions);
    // Blocking forms for the worker (and tests).
    static QStringList scanFolderNow(const QString& folder, const QStringList& extensions);
    // Files that pass, folders replaced by their scan, anything else left out; each path once, in
    // the order first seen.
    static QStringList resolveDroppedPathsNow(const QStringList& paths, const QStringList& extensions);

    // The three ways a page takes images in: picked files, a picked folder, dropped paths. Each
    // hands what it found to `add` only while `owner` is still there; a folder without images is
    // warned about instead.
    using AddImages = std::function<QCoro::Task<void>(QStringList paths)>;
    static QCoro::Task<void> addPicked(std::shared_ptr<FilePicker> picker, QWidget* owner,
                                       QStringList extensions, AddImages add);
    static QCoro::Task<void> addFromPickedFolder(std::shared_ptr<FilePicker> picker, QWidget* owner,
                                                 AppFeedbackNotifier& feedback, QStringList extensions, AddImages add);
    static QCoro::Task<void> addDropped(QStringList paths, QWidget* owner, QStringList extensions, AddImages add);

    // The same ways in for a tool with its own rules of what a folder or a drop yields: `scan` and
    // `find` run on a worker; a folder without images is warned about as above, and `onNone` (if
    // any) is called instead of `add` when `find` finds nothing.
    using FindImages = std::function<QStringList()>;
    static QCoro::Task<void> addFromPickedFolder(std::shared_ptr<FilePicker> picker, QWidget* owner, AppFeedbackNotifier& feedback,
                                                 std::function<QStringList(const QString& folder)> scan, AddImages add);
    static QCoro::Task<void> addFound(QWidget* owner, FindImages find, std::function<void()> onNone, AddImages add);
};

}  // namespace tolvane
