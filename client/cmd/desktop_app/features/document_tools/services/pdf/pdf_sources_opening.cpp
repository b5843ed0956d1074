#include "features/document_tools/services/pdf/pdf_sources_opening.h"

#include "features/document_tools/services/pdf/pdf_engine_support.h"
#include "features/document_tools/services/pdf/qpdf_document.h"

#include <QFileInfo>
#include <QThread>

#include <algorithm>

namespace tolvane {

namespace {

// Past a few, more openers only contend for the memory allocator and the disk.
constexpr int kMostOpenersAtOnce = 4;

}  // namespace

PdfSourcesOpening::PdfSourcesOpening(QStringList paths) : paths_(std::move(paths)), opened_(std::size_t(paths_.size()))
{
    const qsizetype openers =
        std::min<qsizetype>(paths_.size(), std::clamp(QThread::idealThreadCount(), 1, kMostOpenersAtOnce));
    openers_.reserve(std::size_t(openers));
    for (qsizetype i = 0; i < openers; ++i) {
        openers_.emplace_back([this] { openInTurn(); });
    }
}

PdfSourcesOpening::~PdfSourcesOpening()
{
    stopping_ = true;
    for (std::thread& opener : openers_) {
        opener.join();
    }
}

void PdfSourcesOpening::openInTurn()
{
    // The files are started in their order, so the one the caller waits for is never behind
    // files it will take later.
    for (qsizetype index = next_++; index < paths_.size() && !stopping_; index = next_++) {
        const QString& path = paths_[index];
        Opened result;
        try {
            result.document = std::make_unique<QpdfDocument>(readWholeFile(path), QFileInfo(path).fileName());
        } catch (...) {
            result.failure = std::current_exception();
        }
        result.done = true;
        {
            const std::lock_guard lock(mutex_);
            opened_[std::size_t(index)] = std::move(result);
        }
        done_.notify_all();
    }
}

std::unique_ptr<QpdfDocument> PdfSourcesOpening::take(qsizetype index)
{
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return opened_[std::size_t(index)].done; });
    Opened& result = opened_[std::size_t(index)];
    if (result.failure) {
        std::rethrow_exception(result.failure);
    }
    return std::move(result.document);
}

}  // namespace tolvane
