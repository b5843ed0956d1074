/*
 * Answers a preview document's requests for pictures at once, with a picture or a placeholder, and
 * reads local files behind that answer. A request goes from picture() into queue_, readNext()
 * starts it, readOne() runs it on a worker, land() records the outcome, and putLandedIn() hands
 * the pixmaps over and has the text laid out again. entries_, keyed by cleaned path, outlives a
 * change of document, while asked_, waiting_ and landed_ belong to the current one. Until show()
 * has named a document, picture() answers with a placeholder.
 */
#include "features/document_tools/text/pages/markdown/markdown_preview_pictures.h"

#include "features/document_tools/text/pages/markdown/markdown_preview_document.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/log/tagged_logger.h"

#include <QDir>
#include <QTextBlock>

#include <algorithm>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("MarkdownPreviewPictures"));
    return log;
}

}  // namespace

// The result is the key a file is read and kept under, so different spellings must come out equal:
// with the folder "/docs", both "a.png" and "img/../a.png" give "/docs/a.png".
std::optional<QString> localPicturePath(const QUrl& name, const QString& folder)
{
    QString path;
    if (name.scheme() == QLatin1String("file")) {
        path = name.toLocalFile();
    } else if (name.scheme().isEmpty()) {
        // path() leaves out query and fragment and decodes percent signs: "a%20b.png?v=2" gives "a
        // b.png".
        path = name.path();
    } else {
        return std::nullopt;
    }
    if (path.isEmpty()) {
        return std::nullopt;
    }
    if (QDir::isRelativePath(path)) {
        if (folder.isEmpty()) {
            return std::nullopt;
        }
        path = QDir(folder).filePath(path);
    }
    return QDir::cleanPath(path);
}

MarkdownPreviewPictures::MarkdownPreviewPictures(Read read, QObject* parent) : QObject(parent), read_(std::move(read)) {}

void MarkdownPreviewPictures::show(MarkdownPreviewDocument* document, const QString& folder, int width)
{
    // What the document going now used stays for its successor, which mostly shows the same
    // pictures; the rest goes, and a read of it still running is dropped when it lands.
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With generation_ at 5, an entry last asked for in 5 stays and one from 4 goes. This has
        // to run before generation_ is raised, or the outgoing document's entries would go as
        // well.
        it = it->usedBy < generation_ ? entries_.erase(it) : std::next(it);
    }
    queue_.removeIf([this](const QString& path) { return !entries_.contains(path); });
    ++generation_;
    document_ = document;
    folder_ = folder;
    width_ = width;
    asked_.clear();
    waiting_.clear();
    landed_.clear();
}

QVariant MarkdownPreviewPictures::picture(MarkdownPreviewDocument* document, const QUrl& name)
{
    // A replaced document that still lays out gets placeholders and leaves the current one's
    // records alone.
    const std::optional<QString> path = document == document_ ? localPicturePath(name, folder_) : std::nullopt;
    if (!path) {
        return document->placeholder();
    }
    if (!asked_.contains(*path)) {
        // Counts distinct files, kept ones included; a file already admitted is still answered
        // once the limit is reached.
        if (asked_.size() >= kMaxPicturesPerDocument) {
            return document->placeholder();
        }
        asked_.insert(*path);
    }
    auto it = entries_.find(*path);
    if (it == entries_.end()) {
        it = entries_.insert(*path, Entry{});
        queue_.append(*path);
        // Started once the layout that asks has ended.
        QMetaObject::invokeMethod(this, &MarkdownPreviewPictures::readNext, Qt::QueuedConnection);
    }
    it->usedBy = generation_;
    switch (it->state) {
    case Entry::State::read:
        return it->pixmap;
    case Entry::State::refused:
        return document->placeholder();
    case Entry::State::queued:
    case Entry::State::reading:
        break;
    }
    // The name is kept as it was asked, since the document looks its resources up by name and one
    // file can be waited for under several.
    waiting_[*path].append(name);
    return document->placeholder();
}

void MarkdownPreviewPictures::readNext()
{
    while (reading_ < kParallelReads && !queue_.isEmpty()) {
        const QString path = queue_.takeFirst();
        auto it = entries_.find(path);
        // A queued path can have its entry settled already: dropped by show() while being read,
        // asked for and queued again, then filled in by the first read's landing. Skipping it
        // saves a second read.
        if (it == entries_.end() || it->state != Entry::State::queued) {
            continue;
        }
        it->state = Entry::State::reading;
        ++reading_;
        launchGuarded(readOne(this, path, width_, read_));
    }
}

// Static, with its arguments held by value, so that it can finish after the object that started it
// is deleted.
QCoro::Task<void> MarkdownPreviewPictures::readOne(QPointer<MarkdownPreviewPictures> self, QString path, int width, Read read)
{
    QImage image;
    try {
        QCoro::Task<QImage> reading = runOnWorker([read, path, width] { return read(path, width); });
        image = co_await std::move(reading);
    } catch (const std::exception& error) {
        logger().w(QStringLiteral("预览图片读取失败: ") + QString::fromUtf8(error.what()));
    }
    // Reached after a caught exception too, with a null image: without land() the count in
    // reading_ would stay up and a read slot would be lost.
    if (self) {
        self->land(path, image);
    }
}

void MarkdownPreviewPictures::land(const QString& path, const QImage& image)
{
    // Lowered before the lookup, as the slot is free even when show() has dropped the entry
    // meanwhile.
    --reading_;
    auto it = entries_.find(path);
    if (it != entries_.end()) {
        it->state = image.isNull() ? Entry::State::refused : Entry::State::read;
        it->pixmap = QPixmap::fromImage(image);
        // A refused picture keeps the placeholder it shows already.
        if (!image.isNull() && waiting_.contains(path)) {
            if (landed_.isEmpty()) {
                // Pictures landing in the same turn are laid out once.
                QMetaObject::invokeMethod(this, &MarkdownPreviewPictures::putLandedIn, Qt::QueuedConnection);
            }
            landed_.append(path);
        }
    }
    readNext();
}

void MarkdownPreviewPictures::putLandedIn()
{
    // Emptied first, so that the next landing finds landed_ empty and queues a new call. show()
    // may have cleared it since this call was queued.
    const QStringList landed = std::exchange(landed_, {});
    if (!document_ || landed.isEmpty()) {
        return;
    }
    const QSet<QString> paths(landed.begin(), landed.end());
    for (const QString& path : landed) {
        const QPixmap pixmap = entries_.value(path).pixmap;
        for (const QUrl& name : waiting_.take(path)) {
            document_->addResource(QTextDocument::ImageResource, name, pixmap);
        }
    }
    // Only the stretch from the first to the last picture landed is laid out again.
    int first = -1;
    int last = -1;
    for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (!format.isImageFormat()) {
                continue;
            }
            // Worked out as in picture(), so that every name for a landed file matches.
            const std::optional<QString> path = localPicturePath(QUrl(format.toImageFormat().name()), folder_);
            if (path && paths.contains(*path)) {
                const int at = fragment.fragment().position();
                first = first < 0 ? at : std::min(first, at);
                last = std::max(last, at + fragment.fragment().length());
            }
        }
    }
    if (first >= 0) {
        // Adding a resource does not lay the text out again by itself. Pictures of one character
        // each at 120 and 400 give first 120 and last 401, so 281 characters are marked.
        document_->markContentsDirty(first, last - first);
    }
}

}  // namespace tolvane
