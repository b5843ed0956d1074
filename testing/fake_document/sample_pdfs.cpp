/*
 * Produces PDFs in three ways: painted through QPdfWriter, assembled from raw objects with a
 * computed cross-reference table, or derived from an existing file by the qpdf command. The
 * functions that write to a path return that path, or an empty string when the file cannot be
 * opened, so a test can use the result directly as its input.
 */
#include "testing/fake_document/sample_pdfs.h"

#include <QBuffer>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

namespace tolvane::test {

QByteArray samplePdf(int pages, QSizeF size, double widthStep)
{
    QByteArray bytes;
    QBuffer sink(&bytes);
    sink.open(QIODevice::WriteOnly);
    QPdfWriter writer(&sink);
    // At 72 dots per inch one painter unit is one point, so the coordinates below use the same
    // unit as the page size.
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    writer.setPageSize(QPageSize(size, QPageSize::Point, QString(), QPageSize::ExactMatch));
    QPainter painter;
    for (int page = 0; page < pages; ++page) {
        const QSizeF pageSize(size.width() + widthStep * page, size.height());
        if (page > 0) {
            // The new size must be set before newPage, because it applies to the page that is
            // started next. With width 612 and step 10, the third page is 632 wide.
            writer.setPageSize(QPageSize(pageSize, QPageSize::Point, QString(), QPageSize::ExactMatch));
            writer.newPage();
        } else {
            painter.begin(&writer);
        }
        painter.fillRect(QRectF(40, 40, pageSize.width() - 80, 90), QColor(30 + page % 200, 90, 160));
        QFont big = painter.font();
        big.setPointSizeF(160);
        painter.setFont(big);
        painter.setPen(QColor(40, 40, 40));
        painter.drawText(QRectF(0, 180, pageSize.width(), 300), Qt::AlignCenter, QString::number(page + 1));
        painter.setPen(QPen(QColor(150, 150, 150), 3));
        for (int line = 0; line < 8; ++line) {
            painter.drawLine(QPointF(60, 520 + line * 28), QPointF(pageSize.width() - 60, 520 + line * 28));
        }
    }
    painter.end();
    return bytes;
}

QString writeSamplePdf(const QString& path, int pages, QSizeF size, double widthStep)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(samplePdf(pages, size, widthStep)) < 0) {
        return {};
    }
    return path;
}

QByteArray pdfOfObjects(const QList<QByteArray>& objects)
{
    QByteArray pdf("%PDF-1.7\n");
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so it is the position of its "N 0 obj" line. The
        // first is 9, the length of the header.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype table = pdf.size();
    // Entry 0 is the head of the free list, so the table holds one entry more than there are
    // objects.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets) {
        // The format demands entries of exactly 20 bytes; the space before the newline is part of
        // that length.
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(table) + "\n%%EOF\n";
    return pdf;
}

QString writeDamagedPdf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {};
    }
    QByteArray noise("%PDF-1.7\n");
    for (int i = 0; i < 512; ++i) {
        // The noise is the same on every run: a, h, o, v, c and so on.
        noise.append(char('a' + (i * 7) % 26));
    }
    file.write(noise);
    return path;
}

bool runQpdf(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("qpdf"), arguments);
    // Also returns false when the process could not start, which is how a missing qpdf ends up as
    // false.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    // Exit code 3 means success with warnings.
    return process.exitStatus() == QProcess::NormalExit && (process.exitCode() == 0 || process.exitCode() == 3);
}

bool lockWithUserPassword(const QString& input, const QString& output, const QString& password)
{
    // The owner password differs from the user password, so opening with the latter does not grant
    // owner rights. 256 is the key length in bits.
    return runQpdf({QStringLiteral("--encrypt"), password, password + QStringLiteral("-owner"), QStringLiteral("256"),
                    QStringLiteral("--"), input, output});
}

bool rotateWithQpdf(const QString& input, const QString& output, int degrees)
{
    // The plus sign makes the turn relative: 90 on a page already turned by 90 gives 180.
    return runQpdf({input, QStringLiteral("--rotate=+%1").arg(degrees), QStringLiteral("--"), output});
}

}  // namespace tolvane::test
