#pragma once

// Reads and opens the files of a merge a few side by side: each becomes a document of its own,
// and reading and parsing long files is a good part of a merge's wait. The caller takes them in
// the files' order, so a merge fails on the first file in that order that cannot be opened, as it
// would opening them one after another.
//
//   PdfSourcesOpening opening(paths);
//   for (int i = 0; i < paths.size(); ++i) {
//       std::unique_ptr<QpdfDocument> source = opening.take(i);  // rethrows the file's failure
//   }

#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tolvane {

class QpdfDocument;

class PdfSourcesOpening {
public:
    explicit PdfSourcesOpening(QStringList paths);
    // Opens no further file and waits for those under way; what was not taken closes here.
    ~PdfSourcesOpening();
    PdfSourcesOpening(const PdfSourcesOpening&) = delete;
    PdfSourcesOpening& operator=(const PdfSourcesOpening&) = delete;

    // The document of the file at `index`, once it is open; throws what opening it threw.
    std::unique_ptr<QpdfDocument> take(qsizetype index);

private:
    struct Opened {
        std::unique_ptr<QpdfDocument> document;
        std::exception_ptr failure;
        bool done = false;
    };

    void openInTurn();

    const QStringList paths_;
    std::vector<Opened> opened_;
    std::mutex mutex_;
    std::condition_variable done_;
    std::atomic<qsizetype> next_{0};
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> openers_;
};

}  // namespace tolvane
