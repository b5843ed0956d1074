// The images-to-PDF, PDF-to-images and watermark pages take their width forms in place: what was
// typed and chosen stays, the same views are laid out again.

#include "features/document_tools/presentation/pages/full/pdf_to_images/pdf_to_images_page.h"
#include "features/document_tools/presentation/pages/full/pdf_watermark/pdf_watermark_page.h"
#include "features/document_tools/presentation/pages/images_to_pdf/images_to_pdf_page.h"
#include "features/document_tools/services/remote/document_advanced_grpc_service.h"

#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/shown_language/shown_in_english_check.h"
#include "testing/width_forms/width_form_probe.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/layout/app_layout_constraints.h"
#include "core/widgets/text/elided_label.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::ScriptedPicker;
using test::SettableChannelProvider;
using tolvane::testing::waitForTask;

// The pages with something chosen, so that their file views are shown; nothing is run.
class DocumentWidthForms : public ::testing::TestWithParam<test::WidthFormCase> {
protected:
    // Each fixture writes its own pictures and document into a fresh temporary directory, so no
    // case sees the files of another.
    DocumentWidthForms()
    {
        for (const auto& [name, colour] : {std::pair{"photo.png", Qt::red}, std::pair{"scan.jpeg", Qt::blue}}) {
            QImage image(80, 60, QImage::Format_RGB32);
            image.fill(colour);
            image.save(dir.filePath(QString::fromLatin1(name)));
            images << dir.filePath(QString::fromLatin1(name));
        }
        // A long Chinese name, so that the file card's elision is seen; it is the test's data.
        test::allowShownData({QStringLiteral("季度计划与预算说明")});
        // Only a header line goes into this file. The cases check layout and typed text, and never
        // compare what a page of the document shows.
        pdf = dir.filePath(QStringLiteral("季度计划与预算说明.pdf"));
        QFile file(pdf);
        file.open(QIODevice::WriteOnly);
        file.write("%PDF-1.4\n");
        // Set last and cleared in the destructor, so the pointer is non-null just while a fixture
        // lives. The page builders in the case table depend on it.
        current = this;
    }
    ~DocumentWidthForms() override { current = nullptr; }

public:
    // The case table is built before any fixture exists, and its lambdas capture nothing, so they
    // reach the running test's fixture through this pointer. It is public, like the builders,
    // because the lambdas stand outside the class.
    static inline DocumentWidthForms* current = nullptr;

    QWidget* imagesToPdf()
    {
        auto* page = new ImagesToPdfPage(feedback, picker, [] {});
        page->addFiles(images);
        return page;
    }
    // The picker's answer is queued before pickFile asks for it, and the task is waited for so
    // that the file is in place when the page range is typed. The form check later reads the same
    // "1-3" back.
    QWidget* pdfToImages()
    {
        auto* page = new PdfToImagesPage(feedback, picker, [] {}, &service);
        picker->files.append(QStringList{pdf});
        waitForTask(page->pickFile());
        page->setPagesText(QStringLiteral("1-3"));
        return page;
    }
    QWidget* watermark()
    {
        auto* page = new PdfWatermarkPage(feedback, picker, [] {}, &service);
        picker->files.append(QStringList{pdf});
        waitForTask(page->pickFile());
        page->setWatermarkText(QStringLiteral("CONFIDENTIAL"));
        return page;
    }

    // Declaration order matters from here on: the service is constructed with the channels, so
    // they must come before it and outlive it.
    QTemporaryDir dir;
    QStringList images;
    QString pdf;
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    SettableChannelProvider channels;
    DocumentAdvancedGrpcService service{channels};
};

// Gives the widget's top left corner in the view's coordinates, so that widgets with different
// parents can be compared. A null widget fails the test but still yields (0, 0), because a fatal
// assertion cannot be used in a function that returns a value.
QPoint at(QWidget* view, QWidget* widget)
{
    EXPECT_NE(widget, nullptr);
    return widget ? widget->mapTo(view, QPoint()) : QPoint();
}

// Searches the whole tree under the view and gives null when nothing has the key. Callers assert
// the result before they use it.
QWidget* named(QWidget* view, const QString& key)
{
    return view->findChild<QWidget*>(key);
}

void expectImagesToPdfForm(QWidget* view, int width)
{
    // The case's widths, 520 and 760, lie on either side of this limit.
    const bool compact = width < 600;
    QWidget* card = named(view, QStringLiteral("images_to_pdf_card_0"));
    QWidget* remove = named(view, QStringLiteral("images_to_pdf_remove_0"));
    ASSERT_TRUE(card && remove);
    // Comparing two booleans checks both forms with one line: the button must be low in the
    // compact card and must not be low in the wide one. Low means its top is beyond a third of the
    // card's height.
    EXPECT_EQ(compact, remove->mapTo(card, QPoint()).y() > card->height() / 3) << "the delete button under the name";
    EXPECT_GE(card->height(), card->sizeHint().height()) << "the list's row as tall as the card in its form";
    auto* name = named(view, MCPDebugKeys::documentToolField(QStringLiteral("images_to_pdf"), QStringLiteral("output_name")));
    ASSERT_NE(name, nullptr);
    // No test code sets this name, so it is the one the page starts with, and it must survive the
    // change of form.
    EXPECT_EQ(static_cast<QLineEdit*>(name)->text(), QStringLiteral("images"));
}

void expectPdfToImagesForm(QWidget* view, int width)
{
    const int padding = width >= 600 ? 24 : 16;
    // The limits below apply to the width inside the padding, not to the view's. At 900 the
    // content is 852, under the side-by-side limit of 900, and at 1100 it is 1052, over it.
    const int content = width - 2 * padding;
    QWidget* format = named(view, MCPDebugKeys::documentToolField(QStringLiteral("pdf_to_images"), QStringLiteral("format")));
    QWidget* result = named(view, QStringLiteral("pdf_to_images_empty_result"));
    ASSERT_TRUE(format && result);
    EXPECT_EQ(content >= 900, at(view, result).x() > view->width() / 3) << "the results beside the settings";
    QWidget* header = named(view, QStringLiteral("pdf_to_images_header"));
    ASSERT_NE(header, nullptr);
    const QList<ElidedLabel*> texts = header->findChildren<ElidedLabel*>();
    ASSERT_FALSE(texts.isEmpty());
    // The header has its own limit of 600: a view 620 wide leaves 572 and stacks the texts at x 0,
    // one 700 wide leaves 652 and does not. A width of 0 is expected to give the unstacked header.
    EXPECT_EQ(width > 0 && content < 600, texts.first()->mapTo(header, QPoint()).x() == 0) << "the header's texts under its badge";
    auto* pages = static_cast<QLineEdit*>(named(view, MCPDebugKeys::documentToolField(QStringLiteral("pdf_to_images"), QStringLiteral("pages"))));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->text(), QStringLiteral("1-3"));
}

void expectWatermarkForm(QWidget* view, int width)
{
    const int padding = width >= 600 ? 24 : 16;
    // The limit is asked of AppLayoutConstraints, not repeated as a number, so the test checks
    // that the page obeys the shared rule and follows a change to it.
    const bool side = AppLayoutConstraints::canUseToolSidePanel(width - 2 * padding, 24);
    QWidget* options = named(view, QStringLiteral("pdf_watermark_options"));
    QWidget* file = named(view, QStringLiteral("pdf_watermark_file_box"));
    ASSERT_TRUE(options && file);
    EXPECT_EQ(side, at(view, options).x() > at(view, file).x()) << "the options beside the file";
    // Needed beside the check on x: together they rule out options placed both to the right of the
    // file and below it.
    EXPECT_EQ(!side, at(view, options).y() > at(view, file).y()) << "the options under the file";
    auto* text = static_cast<QLineEdit*>(named(view, QStringLiteral("pdf_watermark_text")));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("CONFIDENTIAL"));
}

TEST_P(DocumentWidthForms, TakesEachFormInPlace)
{
    test::expectFormsTakenInPlace(GetParam());
}

// The PDF-to-images page has three entries because its limits are separate: 900 and 1100 cross the
// one for the results' place, while 560 and 760, then 620 and 700, cross the one for the header.
INSTANTIATE_TEST_SUITE_P(Views, DocumentWidthForms,
    ::testing::Values(
        test::WidthFormCase{"images_to_pdf", [] { return DocumentWidthForms::current->imagesToPdf(); }, 520, 760,
            expectImagesToPdfForm},
        test::WidthFormCase{"pdf_to_images_side", [] { return DocumentWidthForms::current->pdfToImages(); }, 900, 1100,
            expectPdfToImagesForm},
        test::WidthFormCase{"pdf_to_images_compact", [] { return DocumentWidthForms::current->pdfToImages(); }, 560, 760,
            expectPdfToImagesForm},
        test::WidthFormCase{"pdf_to_images_narrow", [] { return DocumentWidthForms::current->pdfToImages(); }, 620, 700,
            expectPdfToImagesForm},
        test::WidthFormCase{"pdf_watermark_side", [] { return DocumentWidthForms::current->watermark(); }, 800, 1200,
            expectWatermarkForm},
        test::WidthFormCase{"pdf_watermark_compact", [] { return DocumentWidthForms::current->watermark(); }, 520, 760,
            expectWatermarkForm}),
    test::WidthFormCaseName());

}  // namespace
}  // namespace tolvane
