#pragma once

// A PDF's page count and size, read on a worker; a file qpdf cannot open without a password
// fails with "读取 PDF 失败: " and qpdf's reason. The count is the pages of the file's page tree as
// qpdf lists them; the document closes after it is handed back (pdf_closing_queue.h).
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
