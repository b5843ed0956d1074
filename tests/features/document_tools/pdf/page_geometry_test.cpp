// A page's rotation as the engine reports it: the quarter turn the page is drawn with, whatever
// integer its /Rotate holds.
#include "features/document_tools/services/pdf/qpdf_document.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// One page of 200 × 100 points with the given /Rotate, cross-reference table and all.
QByteArray onePageTurnedBy(const char* rotate)
{
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Rotate " + QByteArray(rotate) + " >>",
    };
    QByteArray pdf = "%PDF-1.7\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 4\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets) {
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

TEST(PageGeometryTest, TheRotationIsTheWholeQuartersOfTheRotateEntry)
{
    struct Case {
        const char* rotate;
        int rotation;
    };
    const Case cases[] = {
        {"0", 0}, {"90", 90}, {"180", 180}, {"270", 270}, {"-90", 270}, {"450", 90}, {"-450", 270},
        // Malformed entries are drawn turned by the whole quarters they hold.
        {"89", 0}, {"91", 90}, {"179", 90}, {"-45", 0}, {"-91", 270}, {"1000", 270},
    };
    for (const Case& c : cases) {
        const QpdfDocument document(onePageTurnedBy(c.rotate));
        const PdfPageGeometry geometry = document.pageGeometry(0);
        EXPECT_EQ(geometry.rotation, c.rotation) << "/Rotate " << c.rotate;
        EXPECT_DOUBLE_EQ(geometry.width, 200) << "/Rotate " << c.rotate;
        EXPECT_DOUBLE_EQ(geometry.height, 100) << "/Rotate " << c.rotate;
    }
}

}  // namespace
}  // namespace tolvane
