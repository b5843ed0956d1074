// A knowledge base's file list and the file pool take their compact and wide forms in place: the
// tiles are the same, laid out again, and the pool's list keeps where it was scrolled to.

#include "tests/features/knowledge/pages/knowledge_pages_fixture.h"

#include "features/knowledge/presentation/file_pool/file_record_tile.h"
#include "features/knowledge/presentation/file_pool/kb_file_records_widget.h"
#include "features/knowledge/presentation/files/kb_file_list_widget.h"
#include "features/knowledge/presentation/files/kb_file_tile.h"

#include "testing/shown_language/shown_in_english_check.h"
#include "testing/width_forms/width_form_probe.h"

#include <QBoxLayout>
#include <QLineEdit>

namespace tolvane::test {
namespace {

// The case table is built before any fixture exists, so its functions cannot capture one. They
// reach the running test through `current`, which is set once the base fixture is ready and
// cleared before it is taken down.
class KnowledgeWidthForms : public KnowledgePagesTest, public ::testing::WithParamInterface<WidthFormCase> {
protected:
    void SetUp() override
    {
        KnowledgePagesTest::SetUp();
        current = this;
    }
    void TearDown() override
    {
        current = nullptr;
        KnowledgePagesTest::TearDown();
    }

public:
    static inline KnowledgeWidthForms* current = nullptr;

    QWidget* fileList()
    {
        auto* list = new KBFileListWidget(container, QStringLiteral("kb-handbook"));
        // Chinese file names, so that the tiles' elision is seen; they are the test's data.
        test::allowShownData({QStringLiteral("员工手册（2025 修订版）"), QStringLiteral("差旅报销流程说明"),
                              QStringLiteral("年度预算")});
        std::vector<KBFile> files;
        // Each tuple deduces plain `const char*` members, so names of different lengths still
        // share the one type this list needs. Each file has a different status; type and size are
        // the same for all three.
        for (const auto& [id, name, status] : {std::tuple{"file-1", "员工手册（2025 修订版）.pdf", FileProcessingStatus::completed},
                 std::tuple{"file-2", "差旅报销流程说明.docx", FileProcessingStatus::processing},
                 std::tuple{"file-3", "年度预算.xlsx", FileProcessingStatus::failed}}) {
            KBFile file;
            file.fileRecordId = QString::fromLatin1(id);
            file.fileName = QString::fromUtf8(name);
            file.mimeType = QStringLiteral("application/pdf");
            file.fileSize = 482133;
            file.status = status;
            files.push_back(file);
        }
        list->setData(std::move(files), std::nullopt, false);
        return list;
    }
    // Unlike fileList, this hands over no records: the pool obtains its own, so it can still be
    // empty when it is first placed.
    QWidget* filePool() { return new KBFileRecordsWidget(container, 0); }
};

TEST_P(KnowledgeWidthForms, TakesEachFormInPlace)
{
    expectFormsTakenInPlace(GetParam());
}

// A compact tile puts what stands at the end of a wide tile's row on a line of its own.
bool underTheRow(QWidget* tile, QWidget* part)
{
    // The part's top edge, in the tile's coordinates, must lie below the middle: in a tile 80
    // high, a top at 52 counts and one at 40 does not. The part has to be inside the tile for
    // mapTo to work, and a null part gives false.
    return part && part->mapTo(tile, QPoint()).y() > tile->height() / 2;
}

void expectFileListForm(QWidget* view, int width)
{
    KBFileTile* tile = static_cast<KBFileListWidget*>(view)->tileFor(QStringLiteral("file-1"));
    ASSERT_NE(tile, nullptr);
    auto* status = tile->findChild<QWidget*>(tile->objectName() + QStringLiteral("_status"));
    ASSERT_NE(status, nullptr);
    // At 520 the status must be under the row, at 760 it must not be.
    EXPECT_EQ(width < 600, underTheRow(tile, status));
}

void expectFilePoolForm(QWidget* view, int width)
{
    auto* pool = static_cast<KBFileRecordsWidget*>(view);
    // Calling front() on an empty list is undefined, so the helper stops here when there are no
    // records.
    ASSERT_FALSE(pool->records().empty());
    FileRecordTile* tile = pool->tileFor(pool->records().front().fileRecordId);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(width < 600, underTheRow(tile, tile->findChild<QWidget*>(QStringLiteral("knowledge_file_pool_size"))));
    QWidget* searchBox = pool->searchField()->parentWidget();
    // QWIDGETSIZE_MAX is Qt's default maximum, meaning no limit. The limit is looked for on the
    // box around the field: at 1000 it must have one, at 520 and 760 it must not.
    EXPECT_EQ(width >= 900, searchBox->maximumWidth() < QWIDGETSIZE_MAX) << "a fixed search field beside the filter";
}

// The pool changes form at two widths, so it has two cases: 520 to 760 crosses 600, where the
// tiles change, and 760 to 1000 crosses 900, where only the search box does. Both pass a check
// that records are there, which expectFilePoolForm depends on.
INSTANTIATE_TEST_SUITE_P(Views, KnowledgeWidthForms,
    ::testing::Values(WidthFormCase{"file_list", [] { return KnowledgeWidthForms::current->fileList(); }, 520, 760,
                          expectFileListForm},
        WidthFormCase{"file_pool_compact", [] { return KnowledgeWidthForms::current->filePool(); }, 520, 760, expectFilePoolForm,
            false, false, [](QWidget* view) { return !static_cast<KBFileRecordsWidget*>(view)->records().empty(); }},
        WidthFormCase{"file_pool_toolbar", [] { return KnowledgeWidthForms::current->filePool(); }, 760, 1000,
            expectFilePoolForm, false, false,
            [](QWidget* view) { return !static_cast<KBFileRecordsWidget*>(view)->records().empty(); }}),
    WidthFormCaseName());

}  // namespace
}  // namespace tolvane::test
