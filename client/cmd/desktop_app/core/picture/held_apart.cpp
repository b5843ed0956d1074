/*
 * Copies a large picture into an anonymous mapping that the returned QImage frees through a
 * cleanup callback. heldApart() returns its argument when that is small or the mapping fails;
 * heldHere() recognises this by the unchanged pixel pointer and makes a deep copy instead.
 */
#include "core/picture/held_apart.h"

#include <QColorSpace>

#include <cstring>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace tolvane {

#ifdef Q_OS_LINUX

namespace {

// The QImage cleanup callback receives a single pointer, and munmap() needs both values.
struct Mapping {
    void* start;
    size_t length;
};

void unmap(void* info)
{
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->start, mapping->length);
    delete mapping;
}

}  // namespace

QImage heldApart(QImage picture)
{
    const qsizetype bytes = picture.sizeInBytes();
    if (picture.isNull() || bytes < kHeldApartFromBytes) {
        return picture;
    }
    const auto page = size_t(sysconf(_SC_PAGESIZE));
    // Rounded up to whole pages: with 4,096-byte pages, 200,000 bytes take 49 pages, or 200,704.
    const size_t length = (size_t(bytes) + page - 1) / page * page;
    void* start = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) {
        return picture;
    }
    std::memcpy(start, picture.constBits(), size_t(bytes));
    auto* mapping = new Mapping{start, length};
    // Keeping the source's bytes per line makes the block copied above line up row by row.
    QImage apart(static_cast<uchar*>(start), picture.width(), picture.height(), picture.bytesPerLine(), picture.format(),
                 unmap, mapping);
    if (apart.isNull()) {
        unmap(mapping);
        return picture;
    }
    // The constructor takes only size and format; without its colour table an indexed picture
    // would lose its colours.
    apart.setColorTable(picture.colorTable());
    apart.setColorSpace(picture.colorSpace());
    apart.setDevicePixelRatio(picture.devicePixelRatio());
    apart.setDotsPerMeterX(picture.dotsPerMeterX());
    apart.setDotsPerMeterY(picture.dotsPerMeterY());
    apart.setOffset(picture.offset());
    for (const QString& key : picture.textKeys()) {
        apart.setText(key, picture.text(key));
    }
    return apart;
}

#else

QImage heldApart(QImage picture)
{
    return picture;
}

#endif

QImage heldHere(const QImage& picture)
{
    QImage held = heldApart(picture);
    return held.constBits() != picture.constBits() ? held : picture.copy();
}

}  // namespace tolvane
