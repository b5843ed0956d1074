#pragma once

// PDFs made at test time: page counts and sizes chosen per test (page n is `width + n` points
// wide, so a test can tell pages apart by their width), a turned copy, a damaged file and one
// locked with a user password (the last two through the qpdf command).
//
//   const QString in = writeSamplePdf(dir.filePath("ten.pdf"), 10);
//   ASSERT_TRUE(lockWithUserPassword(in, dir.filePath("locked.pdf"), "secret"));

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace tolvane::test {

// `pages` pages of `size` points, the n-th (from 0) `widthStep` × n points wider.
QByteArray samplePdf(int pages, QSizeF size = {612, 792}, double widthStep = 0);
QString writeSamplePdf(const QString& path, int pages, QSizeF size = {612, 792}, double widthStep = 0);
// A PDF of these objects, numbered from 1 (the first is the catalogue), with a correct cross-reference
// table: for page trees that no writer makes.
//
//   pdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", ...});
QByteArray pdfOfObjects(const QList<QByteArray>& objects);
// The start of a PDF followed by noise: no engine can find its pages.
QString writeDamagedPdf(const QString& path);
// Runs the qpdf command; false when it fails or is missing.
bool runQpdf(const QStringList& arguments);
bool lockWithUserPassword(const QString& input, const QString& output, const QString& password);
bool rotateWithQpdf(const QString& input, const QString& output, int degrees);

}  // namespace tolvane::test
