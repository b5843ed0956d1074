// Format detection as the detection page sees a file: its name (up to the first line end of the
// input) and its first 16 bytes (the rest). Whatever they are, the result names a format, its
// header texts show every byte, and a signature in the header decides whatever the name says.
#include "features/convert/domain/format_detection/format_info.h"
#include "features/convert/domain/format_detection/mime_resolver.h"
#include "fuzz_check.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype end = input.indexOf('\n');
    const QString name = QString::fromUtf8(end < 0 ? input : input.left(end));
    const QByteArray header = end < 0 ? QByteArray() : input.mid(end + 1, 16);

    const QString mime = tolvane::resolveMimeType(name, header);
    const tolvane::FormatInfo info =
        tolvane::formatInfoFor(mime.isEmpty() ? QStringLiteral("application/octet-stream") : mime, header);
    TOLVANE_FUZZ_CHECK(info.confidence >= 0 && info.confidence <= 1, "a confidence outside 0..1");
    TOLVANE_FUZZ_CHECK(info.extension.isEmpty() || info.extension.startsWith(u'.'), "an extension without its dot");
    const qsizetype dot = name.lastIndexOf(u'.');
    (void)tolvane::isExtensionAlias(dot < 0 ? QString() : name.mid(dot).toLower(), info.extension);
    const QString hex = tolvane::bytesToHex(header);
    TOLVANE_FUZZ_CHECK(hex.size() == (header.isEmpty() ? 0 : header.size() * 3 - 1), "a hex header of another length");
    TOLVANE_FUZZ_CHECK(tolvane::bytesToAscii(header).size() == header.size(), "an ASCII header of another length");
    (void)tolvane::categoryLabel(info.category);
    (void)tolvane::categoryFromExtension(name);

    const QString byHeader = tolvane::resolveMimeType(QString(), header);
    if (!byHeader.isEmpty()) {
        TOLVANE_FUZZ_CHECK(mime == byHeader, "a file name overrides the header's signature");
    }
    return 0;
}
