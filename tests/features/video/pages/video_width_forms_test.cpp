// The merge page takes its narrow and wide forms in place: the add zone, the settings cards and
// the bottom bar stand one under the other below 600, side by side from it.

#include "features/video/presentation/pages/video_merge/video_merge_page.h"

#include "core/widgets/tool_page/tool_run_button.h"

#include "testing/width_forms/width_form_probe.h"
#include "video_page_fixture.h"

#include <QPushButton>

namespace tolvane {
namespace {

using tolvane::testing::waitForTask;

// The suite's case builds its page through the fixture of the test that is running: the
// constructor publishes the fixture in a static pointer, and the destructor clears it before the
// next test.
class VideoWidthForms : public test::VideoPageFixture, public ::testing::WithParamInterface<test::WidthFormCase> {
protected:
    VideoWidthForms() { current = this; }
    ~VideoWidthForms() override { current = nullptr; }

public:
    // The case's lambdas are written at namespace scope and capture nothing, so this pointer is
    // their only way to a fixture. It is null outside a running test, so the lambdas may only be
    // called from a test body.
    static inline VideoWidthForms* current = nullptr;

    QWidget* mergePageWithTwoClips()
    {
        auto* page = new VideoMergePage(context());
        waitForTask(page->addPaths({input(QStringLiteral("a.mp4")), input(QStringLiteral("b.mp4"))}));
        return page;
    }
};

QPoint at(QWidget* view, const char* key)
{
    auto* widget = view->findChild<QWidget*>(QString::fromLatin1(key));
    EXPECT_NE(widget, nullptr) << key;
    // A missing widget is recorded as a failure and then read as the origin, so the remaining
    // checks still run without dereferencing null.
    return widget ? widget->mapTo(view, QPoint()) : QPoint();
}

TEST_P(VideoWidthForms, TakesEachFormInPlace)
{
    test::expectFormsTakenInPlace(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Views, VideoWidthForms,
    ::testing::Values(test::WidthFormCase{"merge_page", [] { return VideoWidthForms::current->mergePageWithTwoClips(); }, 520, 760,
        [](QWidget* view, int width) {
            // Of the two widths given, 520 is compact and 760 is not. Each check compares a
            // condition with this flag, so it also fails when the compact arrangement shows up at
            // 760.
            const bool compact = width < 600;
            const QPoint encoding = at(view, "video_merge_encoding_mode");
            const QPoint format = at(view, "video_merge_output_format");
            EXPECT_EQ(compact, encoding.x() == format.x()) << "the option cards stand one under the other";
            EXPECT_EQ(!compact, encoding.y() == format.y()) << "the option cards stand side by side";
            auto* page = static_cast<VideoMergePage*>(view);
            EXPECT_EQ(page->startButton()->maximumWidth(), compact ? QWIDGETSIZE_MAX : 280);
            const QPoint select = at(view, "video_merge_select_files");
            const QPoint count = at(view, "video_merge_file_count");
            EXPECT_EQ(compact, select.y() > at(view, "video_merge_add_zone").y() + 60) << "the select button under the zone's texts";
            EXPECT_EQ(compact, count.y() < page->startButton()->mapTo(view, QPoint()).y()) << "the count above the start button";
        }}),
    test::WidthFormCaseName());

}  // namespace
}  // namespace tolvane
