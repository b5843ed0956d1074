// The recording controls take their compact and wide forms in place: the device selectors are
// the same, in a wrapping column below 600 and in one row from it.

#include "tests/features/meeting/views/meeting_view_fixture.h"

#include "features/meeting/presentation/widgets/recording_controls.h"
#include "features/meeting/state/recording/recording_controller_provider.h"
#include "features/meeting/presentation/widgets/recording_controls_components.h"

#include "testing/coro/wait_for_task.h"
#include "testing/width_forms/width_form_probe.h"

#include <QComboBox>

namespace tolvane::test {
namespace {

class RecordingWidthForms : public MeetingViewTest, public ::testing::WithParamInterface<WidthFormCase> {
protected:
    void SetUp() override
    {
        loadList();
        select(QStringLiteral("meeting-3"));
        // The devices asked for once before any view is made, so that every view shows the same
        // answer (the sample has none, which the error line says).
        tolvane::testing::waitForTask(scope.read(recordingControllerProvider)->refreshInputDevices());
        current = this;
    }
    void TearDown() override { current = nullptr; }

public:
    static inline RecordingWidthForms* current = nullptr;
    QWidget* controls() { return new RecordingControls(scope, QStringLiteral("meeting-3"), 1, [] {}); }
};

TEST_P(RecordingWidthForms, TakesEachFormInPlace)
{
    expectFormsTakenInPlace(GetParam());
}

void expectRecordingForm(QWidget* view, int width)
{
    const QList<MeetingDeviceSelector*> selectors = view->findChildren<MeetingDeviceSelector*>();
    ASSERT_EQ(selectors.size(), 1);
    const bool compact = width < 600;
    EXPECT_EQ(selectors.first()->list()->maximumWidth(), std::clamp(compact ? width - 36 : 220, 120, 260));
    auto* devices = view->findChild<QWidget*>(QStringLiteral("meeting_recording_devices"));
    ASSERT_NE(devices, nullptr);
    auto* start = view->findChild<QWidget*>(QStringLiteral("meeting_start_recording_button"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(compact, start->mapTo(view, QPoint()).y() > devices->mapTo(view, QPoint()).y())
        << "the buttons under the devices when compact, beside them when wide";
}

INSTANTIATE_TEST_SUITE_P(Views, RecordingWidthForms,
    ::testing::Values(WidthFormCase{"recording_controls",
        [] { return RecordingWidthForms::current->controls(); }, 420,
        760, expectRecordingForm, false, false,
        [](QWidget* view) { return !view->findChildren<MeetingDeviceSelector*>().isEmpty(); }}),
    WidthFormCaseName());

}  // namespace
}  // namespace tolvane::test
