#pragma once

// The pictures of the markdown preview, for the document it shows. A document asks as it lays
// out; the answer is at once: the picture if it has been read, else the document's placeholder,
// and a local picture not yet read is queued and read on a worker, kParallelReads at a time. When
// a read lands the picture goes into the document's resources and the part of the document that
// shows it is laid out again. A file is read once however many names refer to it (a query or a
// fragment names the same file); a document has at most kMaxPicturesPerDocument files read, the
// rest stay placeholders. Remote pictures are never fetched and stay placeholders, as the chat's
// markdown loads nothing remote. What a replaced document used goes once its successor has been
// shown; a read landing for a replaced document reaches only the document that asks for it now.
//
//   auto* pictures = new MarkdownPreviewPictures(readPreviewPicture, preview);
//   pictures->show(document, folderOfTheFile, previewWidth);
//   document->showPicturesFrom(pictures);

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace tolvane {

class MarkdownPreviewDocument;

// The local file a picture name refers to: a file URL, or a path, absolute or relative to
// `folder` (none for a relative one without a folder); none for a remote or other scheme.
std::optional<QString> localPicturePath(const QUrl& name, const QString& folder);

class MarkdownPreviewPictures : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxPicturesPerDocument = 48;
    static constexpr int kParallelReads = 2;
    // Blocking: the picture at `path` for a preview `width` wide, null when refused.
    using Read = std::function<QImage(const QString& path, int width)>;

    MarkdownPreviewPictures(Read read, QObject* parent);

    void setRead(Read read) { read_ = std::move(read); }
    // From now on pictures go to `document`, whose relative names are of `folder` (none for a
    // document without a file) and whose pictures are read for a preview `width` wide.
    void show(MarkdownPreviewDocument* document, const QString& folder, int width);
    // What `document` shows for `name` now.
    QVariant picture(MarkdownPreviewDocument* document, const QUrl& name);
    // Reads queued, running, or landed and not yet in the document.
    bool busy() const { return !queue_.isEmpty() || reading_ > 0 || !landed_.isEmpty(); }

private:
    struct Entry {
        enum class State { queued, reading, read, refused };
        State state = State::queued;
        QPixmap pixmap;
        // The document that last asked for it.
        quint64 usedBy = 0;
    };

    void readNext();
    static QCoro::Task<void> readOne(QPointer<MarkdownPreviewPictures> self, QString path, int width, Read read);
    void land(const QString& path, const QImage& image);
    void putLandedIn();

    Read read_;
    QHash<QString, Entry> entries_;
    QStringList queue_;
    int reading_ = 0;
    QPointer<MarkdownPreviewDocument> document_;
    quint64 generation_ = 0;
    QString folder_;
    int width_ = 0;
    // The files the current document asked for, and the names it asked under for each one not
    // read yet.
    QSet<QString> asked_;
    QHash<QString, QList<QUrl>> waiting_;
    // Files read whose pictures the document has not taken yet.
    QStringList landed_;
};

}  // namespace tolvane
