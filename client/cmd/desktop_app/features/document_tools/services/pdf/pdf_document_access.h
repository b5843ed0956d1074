#pragma once

// A PDF's page count and size, read on a worker; a file qpdf cannot open without a password
// fails with "读取 PDF 失败: " and qpdf's reason.
//
//   const PdfResult info = co_await PdfDocumentAccess::getInfo(path);   // count = pages

#include "features/document_tools/services/pdf/pdf_models.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace tolvane {

class PdfDocumentAccess {
public:
    static QCoro::Task<PdfResult> getInfo(QString path);
    static PdfResult getInfoNow(const QString& path);
};

}  // namespace tolvane
