#pragma once

// Reads back what the engine wrote: the pages of a PDF file by their width (the sample PDFs make
// page n 612 + n points wide) and their rotation.

#include "features/document_tools/services/pdf/qpdf_document.h"

#include <QFile>
#include <QString>

#include <vector>

namespace tolvane::test {

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// 1-based numbers of the sample pages a file holds, in order.
inline std::vector<int> samplePageNumbers(const QString& path)
{
    const QpdfDocument document(fileBytes(path));
    std::vector<int> numbers;
    for (int i = 0; i < document.pageCount(); ++i) {
        numbers.push_back(int(std::lround(document.pageGeometry(i).width - 612)) + 1);
    }
    return numbers;
}

inline std::vector<int> rotations(const QString& path)
{
    const QpdfDocument document(fileBytes(path));
    std::vector<int> values;
    for (int i = 0; i < document.pageCount(); ++i) {
        values.push_back(document.pageGeometry(i).rotation);
    }
    return values;
}

}  // namespace tolvane::test
