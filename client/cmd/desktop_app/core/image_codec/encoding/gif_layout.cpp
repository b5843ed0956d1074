/*
 * Steps through a GIF record by record with a cursor that checks the remaining bytes before it
 * moves. The header and screen descriptor come first, then extensions and images in any order
 * until the trailer. A record that is cut short or unknown ends the walk, and the frames found up
 * to then are still returned, with `complete` left false.
 */
#include "core/image_codec/encoding/gif_layout.h"

#include <algorithm>

namespace tolvane {

namespace {

constexpr qsizetype kHeaderBytes = 6;
constexpr qsizetype kScreenBytes = 7;
constexpr qsizetype kImageDescriptorBytes = 9;
constexpr uchar kExtensionIntroducer = 0x21;
constexpr uchar kImageSeparator = 0x2C;
constexpr uchar kTrailer = 0x3B;
constexpr uchar kColourTableFlag = 0x80;

// A read position over bytes it does not own, so the array must outlive it. byteAt() and wordAt()
// test no bounds themselves; callers ask has() first. A skip() that fails leaves the position
// where it was.
class Cursor {
public:
    explicit Cursor(const QByteArray& bytes) : bytes_(bytes) {}

    bool has(qsizetype count) const { return bytes_.size() - position_ >= count; }
    uchar byteAt(qsizetype offset) const { return uchar(bytes_.at(position_ + offset)); }
    // GIF stores words low byte first: 0x40 0x01 reads as 320.
    int wordAt(qsizetype offset) const { return int(byteAt(offset)) | (int(byteAt(offset + 1)) << 8); }
    bool skip(qsizetype count)
    {
        if (!has(count)) {
            return false;
        }
        position_ += count;
        return true;
    }
    // Skips a colour table announced by `flags` (a screen or image descriptor's packed byte).
    bool skipColourTable(uchar flags)
    {
        // The low three bits give the size: 0 means 2 colours or 6 bytes, 7 means 256 colours or
        // 768 bytes.
        return (flags & kColourTableFlag) == 0 || skip(3 * (qsizetype(2) << (flags & 0x07)));
    }
    // Skips data sub-blocks up to and including the empty block that ends them.
    bool skipSubBlocks()
    {
        while (has(1)) {
            const uchar length = byteAt(0);
            if (!skip(1 + qsizetype(length))) {
                return false;
            }
            if (length == 0) {
                return true;
            }
        }
        return false;
    }

private:
    const QByteArray& bytes_;
    qsizetype position_ = 0;
};

}  // namespace

QSize GifLayout::canvas() const
{
    if (screen.width() > 0 && screen.height() > 0) {
        return screen;
    }
    QSize largest(0, 0);
    for (const QRect& frame : frames) {
        // Width and height grow separately: frames of 10 × 40 and 30 × 20 give 30 × 40.
        largest = largest.expandedTo(frame.size());
    }
    return largest;
}

std::optional<GifLayout> scanGifLayout(const QByteArray& bytes)
{
    if (!bytes.startsWith("GIF8")) {
        return std::nullopt;
    }
    Cursor cursor(bytes);
    // The result can be ignored: if fewer than 6 bytes are there, the position stays at 0 and the
    // check for 7 bytes below fails.
    cursor.skip(kHeaderBytes);
    if (!cursor.has(kScreenBytes)) {
        return std::nullopt;
    }
    GifLayout layout;
    layout.screen = QSize(cursor.wordAt(0), cursor.wordAt(2));
    const uchar screenFlags = cursor.byteAt(4);
    cursor.skip(kScreenBytes);
    if (!cursor.skipColourTable(screenFlags)) {
        return layout;
    }
    // Every frame takes at least a dozen bytes, so the list is bounded by the file's size.
    while (cursor.has(1)) {
        const uchar introducer = cursor.byteAt(0);
        cursor.skip(1);
        if (introducer == kTrailer) {
            layout.complete = true;
            break;
        }
        if (introducer == kExtensionIntroducer) {
            // The skipped byte is the extension's label; whatever the kind, its content is a chain
            // of sub-blocks.
            if (!cursor.skip(1) || !cursor.skipSubBlocks()) {
                break;
            }
            continue;
        }
        if (introducer != kImageSeparator || !cursor.has(kImageDescriptorBytes)) {
            break;
        }
        // The frame is listed before its data is walked, so one whose data is cut off still
        // counts.
        layout.frames.append(QRect(cursor.wordAt(0), cursor.wordAt(2), cursor.wordAt(4), cursor.wordAt(6)));
        const uchar imageFlags = cursor.byteAt(8);
        cursor.skip(kImageDescriptorBytes);
        // The colour table, the LZW code size and the compressed data.
        if (!cursor.skipColourTable(imageFlags) || !cursor.skip(1) || !cursor.skipSubBlocks()) {
            break;
        }
    }
    return layout;
}

}  // namespace tolvane
