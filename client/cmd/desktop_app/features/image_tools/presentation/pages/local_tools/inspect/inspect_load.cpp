/*
 * Switches an inspector's work area between drop zone, busy view and result, and restarts the
 * page's load run to match. The constructor builds the first two states; the page then asks for
 * its preview card if it wants one and hands over its result, which also puts the work area into
 * the frame. A load stores the path and goes on through reload(), and the page calls showResult()
 * when its result is filled in. All switching of states ends in show(), which keeps one of them
 * visible.
 */
#include "features/image_tools/presentation/pages/local_tools/inspect/inspect_load.h"

#include "features/image_tools/presentation/pages/local_tools/inspect/inspect_preview_card.h"
#include "features/image_tools/presentation/widgets/image_input_options.h"

#include "core/async/guarded_launch.h"
#include "core/platform/file_picker/file_picker.h"
#include "core/utils/app_errors.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/tool_page/tool_file_input.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/tool_page/tool_page_app_bar_action.h"

#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// The clear action at the end of the frame's app bar, hidden until an image is chosen.
QWidget* addInspectClear(ToolPageFrame& frame, InspectClearLook look, const QString& key, std::function<void()> onClear)
{
    const QString words = t("image_tools.common.clear", "清空");
    const QString glyph = QStringLiteral("clear");
    QWidget* action = nullptr;
    if (look == InspectClearLook::labelled) {
        action = addAppBarAction(frame, words, glyph, key, std::move(onClear));
    } else {
        auto* button = appIconButton(IconButtonVariant::standard, glyph, words, key);
        // The button is also the context object, so the connection ends with it.
        QObject::connect(button, &QToolButton::clicked, button, std::move(onClear));
        frame.setActions(button);
        action = button;
    }
    // The labelled form can come back null, which is why the users of clear_ test it as well.
    if (action) {
        action->hide();
    }
    return action;
}

// What stands in place of the work while the picture is read: a spinner in the primary colour
// over one line of text, centred. Made where it stands, as the spinner takes the theme in force there.
QWidget* busyView(const QString& text, QWidget* parent)
{
    auto* view = new QWidget(parent);
    auto* column = new QVBoxLayout(view);
    // This stretch and the equal one at the end hold the spinner and text in the middle of the
    // height.
    column->addStretch(1);
    column->addWidget(new CircularProgress(36, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignHCenter);
    addAlignedText(column, themedLabel(text, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("inspect_busy")),
                   Qt::AlignHCenter);
    column->addStretch(1);
    return view;
}

}  // namespace

// Members are initialised in the order the class declares them, and this list depends on it:
// frame_ reads texts_, clear_ reads frame_, and pick_ copies `load` before load_ moves it away.
// Declaring load_ ahead of pick_ would leave the picker with a moved-from function.
InspectShell::InspectShell(QWidget* page, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, InspectTexts texts,
                           std::function<void()> onBack, Clear clear, std::function<void(const QString& path)> load)
    : feedback_(feedback),
      texts_(std::move(texts)),
      frame_(fillToolPageContent(page, {.title = texts_.title, .subtitle = texts_.subtitle, .glyph = texts_.glyph, .onBack = std::move(onBack)})),
      clear_(addInspectClear(*frame_.frame, clear.look, clear.key, std::move(clear.onClear))),
      pick_([page, picker = std::move(picker), extensions = texts_.formats.extensions(), load] {
          launchGuarded(pickFileInto(picker, page, extensions, load));
      }),
      load_(std::move(load))
{
    states_ = new QWidget(frame_.contentHolder);
    columnLayout(states_, {0, 0, 0, 0}, 0);
    ToolFileInput::Options zone;
    zone.title = texts_.zoneTitle;
    zone.subtitle = texts_.zoneHint;
    zone.glyph = texts_.glyph;
    zone.onPickFiles = pick_;
    zone.acceptedTypes = texts_.formats.labels;
    zone.acceptedExtensions = texts_.formats.extensions();
    // Dropped files go to the same function as picked ones, with the same extensions. The options
    // are moved here, so set everything on `zone` before this line.
    zone_ = ToolFileInput::forOneFile(kit::imageInputOptions(std::move(zone), feedback_), load_);
    states_->layout()->addWidget(zone_);
    busy_ = busyView(texts_.busyText, states_);
    busy_->hide();
    states_->layout()->addWidget(busy_);
}

InspectPreviewCard* InspectShell::previewCard(const QString& replaceLabel)
{
    // Kept so that load() can pass it each new path; a page that never asks for a card simply has
    // none updated.
    preview_ = new InspectPreviewCard(replaceLabel, pick_);
    return preview_;
}

void InspectShell::holdResult(QWidget* result)
{
    result_ = result;
    // Hidden before it joins the layout, so that an unfilled result does not appear beside the
    // zone. `result` must not be null.
    result_->hide();
    states_->layout()->addWidget(result_);
    frame_.showContent(states_);
    showZone();
}

void InspectShell::show(QWidget* state)
{
    // The state shown first, so that the focus of one hidden has a shown control to go to.
    state->show();
    for (QWidget* other : {zone_, busy_, result_}) {
        // result_ is null until holdResult() is called.
        if (other != nullptr && other != state) {
            other->hide();
        }
    }
}

void InspectShell::showZone()
{
    if (clear_) {
        clear_->hide();
    }
    show(zone_);
}

bool InspectShell::load(const QString& path, ToolRunBase& run)
{
    // Stored before reload(), which refuses to start without a path.
    path_ = path;
    if (preview_) {
        preview_->setPath(path);
    }
    return reload(run);
}

bool InspectShell::reload(ToolRunBase& run)
{
    if (!path_) {
        return false;
    }
    if (clear_) {
        clear_->show();
    }
    // Shown first: a load that ends within its start shows its end over it.
    show(busy_);
    // The old load is cancelled before the new one starts, as both use the same run.
    run.cancel();
    return run.start();
}

void InspectShell::clear(ToolRunBase& run)
{
    // Cancelled first, so that the load still going cannot bring up its result over the zone. With
    // the path gone, a later reload() returns false.
    run.cancel();
    run.reset();
    path_.reset();
    showZone();
}

void InspectShell::showResult()
{
    if (result_) {
        show(result_);
    }
}

QString inspectFailureText(const std::exception_ptr& error)
{
    // An exception_ptr can only be examined by throwing it again, and it must not be null. An
    // AppError carries words meant for display; anything else, std::exception included, gets the
    // generic text.
    try {
        std::rethrow_exception(error);
    } catch (const AppError& e) {
        return e.message();
    } catch (...) {
        return t("image_tools.common.decode_failed", "无法解析图片");
    }
}

}  // namespace tolvane
