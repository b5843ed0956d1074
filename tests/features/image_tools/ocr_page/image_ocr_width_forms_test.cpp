// The OCR page takes its width forms in place: the picture and the result side by side from 900,
// one under the other below it, their headers stacked below 600.

#include "features/image_tools/presentation/pages/image_ocr_page/image_ocr_page.h"
#include "tests/features/image_tools/ocr_page/ocr_agent.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "tests/features/ocr/model/scripted_builtin_models.h"
#include "features/ocr/state/ocr_model_preparation_providers.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/state/provider_container.h"
#include "testing/coro/wait_for_task.h"
#include "testing/width_forms/width_form_probe.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using namespace Qt::StringLiterals;

// Each case builds its page through a lambda that captures nothing, so the lambda reaches the fake
// agent, models and picture of the running test by way of `current`. The shared probe receives the
// case whole, with its two widths and expectOcrForm as the check on the page's layout.
class OcrWidthForms : public ::testing::TestWithParam<WidthFormCase> {
protected:
    OcrWidthForms()
    {
        // A new QImage of this size holds uninitialised pixels, hence the fill before saving.
        QImage picture(480, 320, QImage::Format_RGB32);
        picture.fill(QColor(0xF5, 0xF5, 0xF0));
        picture.save(photo, "PNG");
        current = this;
    }
    ~OcrWidthForms() override
    {
        current = nullptr;
        // Runs in the destructor body, while the agent's server and channel still exist; members
        // are destroyed only afterwards.
        drainCalls(agent.server, agent.channels.channel);
    }

public:
    // Null except while a fixture lives; the parameter lambdas are made before any fixture exists,
    // so they look it up when called.
    static inline OcrWidthForms* current = nullptr;

    QWidget* pageWithAPicture()
    {
        auto* page = new ImageOCRPage(scope, feedback, std::make_shared<ScriptedPicker>(), [] {});
        tolvane::testing::waitForTask(page->selectFile(photo));
        return page;
    }

    QTemporaryDir dir;
    // Initialised from `dir`, so it must stay declared after it.
    QString photo = dir.filePath(u"receipt.png"_s);
    OcrAgent agent;
    std::shared_ptr<ScriptedBuiltinModels> models = std::make_shared<ScriptedBuiltinModels>();
    // Takes `agent.channels` and `models`, so both must be declared above; it is also destroyed
    // before them.
    ProviderContainer scope{{imageOcrServiceProvider.overrideWithValue(std::make_shared<ImageOcrService>(agent.channels)),
        ocrModelServiceProvider.overrideWithValue(models)}};
    AppFeedbackNotifier feedback;
};

// Top left corner of the named widget in the view's coordinates. A missing widget records a
// failure and gives (0, 0), so the checks after it still run.
QPoint at(QWidget* view, const char* key)
{
    auto* widget = view->findChild<QWidget*>(QString::fromLatin1(key));
    EXPECT_NE(widget, nullptr) << key;
    return widget ? widget->mapTo(view, QPoint()) : QPoint();
}

TEST_P(OcrWidthForms, TakesEachFormInPlace)
{
    expectFormsTakenInPlace(GetParam());
}

void expectOcrForm(QWidget* view, int width)
{
    const QPoint image = at(view, "image_ocr_image_panel");
    const QPoint result = at(view, "image_ocr_result_panel");
    // Comparing two booleans checks both directions: at 1100 the tops must match, at 760 they must
    // differ.
    EXPECT_EQ(width >= 900, image.y() == result.y()) << "picture and result side by side";
    EXPECT_EQ(width < 900, image.x() == result.x()) << "picture above the result";
    const QPoint name = at(view, "image_ocr_image_name");
    const QPoint reselect = at(view, "image_ocr_reselect");
    // The 8 pixels allow for uneven tops within one row: a button 8 lower than the name still
    // counts as beside it, 9 lower as under it.
    EXPECT_EQ(width < 600, reselect.y() > name.y() + 8) << "the reselect button under the name";
}

// 760 and 1100 lie either side of 900; 520 and 760 lie either side of 600, both below 900.
INSTANTIATE_TEST_SUITE_P(Views, OcrWidthForms,
    ::testing::Values(WidthFormCase{"ocr_page_side", [] { return OcrWidthForms::current->pageWithAPicture(); }, 760, 1100,
                          expectOcrForm, false, false,
                          [](QWidget* view) { return view->findChild<QWidget*>(u"image_ocr_image_name"_s) != nullptr; }},
        WidthFormCase{"ocr_page_compact", [] { return OcrWidthForms::current->pageWithAPicture(); }, 520, 760, expectOcrForm,
            false, false, [](QWidget* view) { return view->findChild<QWidget*>(u"image_ocr_image_name"_s) != nullptr; }}),
    WidthFormCaseName());

}  // namespace
}  // namespace tolvane::test
