/*
 * Runs the effects page: one chosen picture is previewed under a set of adjustments and saved with
 * a name suffix. The constructor hands a tool description full of callbacks to the base page, and
 * those callbacks build the work column and the settings panel, feed them and start the save. The
 * settings, the suffix, the current tab and the show-original flag live in the page, so the
 * widgets can be dropped and built again around them. Edits from the tabs change the settings in
 * place and then refresh, while a save works on a snapshot taken when the call is made.
 */
#include "features/image_tools/presentation/pages/image_effects/image_effects_page.h"

#include "features/image_tools/presentation/pages/image_effects/effects_preview_stage.h"
#include "features/image_tools/presentation/pages/image_effects/effects_save.h"
#include "features/image_tools/presentation/pages/image_effects/effects_tabs.h"
#include "features/image_tools/presentation/pages/image_watermark/single_watermark_actions.h"
#include "features/image_tools/presentation/pages/local_tools/common/editor_keys.h"
#include "features/image_tools/presentation/pages/local_tools/common/one_image_body.h"
#include "features/image_tools/presentation/pages/run_common/saved_file_tool.h"
#include "core/platform/file_picker/file_picker.h"
#include "features/image_tools/presentation/widgets/image_tool_tab_style.h"
#include "core/widgets/tool_page/tool_page_colors.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr_literal.h"
#include "core/layout/app_layout_constraints.h"
#include "core/widgets/layout/adaptive_side_panel.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_run_bar.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace tolvane {

namespace {

// The settings column, with a divider on the side facing the preview.
class SettingsArea : public QWidget {
protected:
    // The axis is looked up at each paint, so the line follows the panel when it moves: a strip
    // one pixel high along the top when the axis is vertical, otherwise one pixel wide down the
    // left edge.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const bool below = AdaptiveSidePanelScope::maybeAxisOf(this) == Qt::Vertical;
        painter.fillRect(below ? QRectF(0, 0, width(), 1) : QRectF(0, 0, 1, height()), dividerColor(themeOf(this)));
    }
};

struct EffectsTabHeading {
    const char* glyph;
    const char* key;
    const char* fallback;
};
// The order is a contract: position i here is also the index in the tab bar, in the stack and in
// currentTab_, so it has to match the list of tabs in buildSettingsArea. The clamps to 0..3 in the
// constructor and in setCurrentTab depend on there being four entries.
constexpr EffectsTabHeading kTabs[] = {{"tune", "image_tools.effects.tab_adjust", "调色"},
                                {"filter_vintage", "image_tools.effects.tab_filter", "滤镜"},
                                {"blur_on", "image_tools.effects.tab_blur", "模糊"},
                                {"border_style", "image_tools.effects.tab_border", "边框"}};

// The tabs' sheet and glyphs in the theme in force, again at each switch.
void applyTabLook(QTabBar* tabBar)
{
    // The icons are pixmaps painted in one fixed colour, so a theme switch has to draw them anew;
    // a style sheet alone would leave them in the old primary colour.
    watchTheme(tabBar, [tabBar] {
        const ColorScheme& scheme = themeOf(tabBar).colorScheme;
        tabBar->setStyleSheet(imageToolTabStyleSheet(scheme));
        for (int i = 0; i < tabBar->count() && i < int(std::size(kTabs)); ++i) {
            tabBar->setTabIcon(i, QIcon(glyphPixmap(QString::fromLatin1(kTabs[i].glyph), 18, scheme.primary, 2.0)));
        }
    });
}

}  // namespace

// The card above the stage: the picture's name and the replace button, below it when compact.
class EffectsFileHeader : public QWidget {
public:
    EffectsFileHeader(const QString& name, std::function<void()> onReplace)
    {
        setObjectName(editorKey(kEffectsKey, u"header_card"));
        // The direction given here is only a start; resizeEvent picks the real one from the width.
        layout_ = boxLayout(QBoxLayout::LeftToRight, this, {16, 12, 16, 12}, 12);
        auto* nameRow = rowLayout(8);
        nameRow->addWidget(glyphLabel(QStringLiteral("image"), 20, onSurfaceVariant()));
        name_ = themedElidedLabel(name, 1, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600), editorKey(kEffectsKey, u"file_name"));
        nameRow->addWidget(name_, 1);
        // The stretch gives the name all the spare width in a row, so the button keeps its own
        // size at the right and a long name is elided.
        layout_->addLayout(nameRow, 1);
        auto* replace = appButton(ButtonVariant::outlined, t("image_tools.effects.replace_image", "更换图片"),
                                  editorKey(kEffectsKey, u"replace_image"));
        setButtonGlyph(replace, QStringLiteral("swap_horiz"));
        connect(replace, &QPushButton::clicked, this, [onReplace = std::move(onReplace)] { onReplace(); });
        layout_->addWidget(replace, 0, Qt::AlignRight);
    }

    void setName(const QString& name) { name_->setText(name); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The half pixel inset centres the one pixel border on whole pixels; on the bare rect half
        // of the stroke would fall outside the widget and be cut off.
        paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, cardColor(themeOf(this)),
                        BorderSide{dividerColor(themeOf(this)), 1});
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // The card's own width decides, not the window's, so a wide settings panel beside it can
        // also make it stack. Setting the direction it already has does nothing, which keeps
        // repeated resizes cheap.
        layout_->setDirection(AppBoxConstraintsX{double(width())}.isCompact() ? QBoxLayout::TopToBottom
                                                                            : QBoxLayout::LeftToRight);
    }

private:
    QBoxLayout* layout_;
    ElidedLabel* name_;
};

ImageEffectsPage::ImageEffectsPage(int initialTab, AppFeedbackNotifier& feedback,
                                   std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                                   QWidget* parent)
    : OneFileToolPage(feedback, std::move(picker), parent), currentTab_(std::clamp(initialTab, 0, 3))
{
    // Called in the body, when the page's members are initialised, because the callbacks made in
    // tool() capture the page and read its state. An initial tab out of range has been clamped by
    // then: 7 opens the last tab, -2 the first.
    declare(tool(std::move(onBack)));
}

// The lambdas read the page's fields when they run, not when the description is made, so later
// edits are seen without declaring the tool again. The two helpers at the end amend the
// description in place and must come before the return.
OneFileTool ImageEffectsPage::tool(std::function<void()> onBack)
{
    OneFileTool tool{.key = kEffectsKey.toString(),
                     .extensions = SingleWatermarkActions::extensions(),
                     .frame = oneImageFrame({.title = t("image_tools.effects.title", "图片效果"),
                                             .subtitle = t("image_tools.effects.subtitle", "调色、滤镜、特效"),
                                             .glyph = QStringLiteral("auto_awesome"),
                                             .widerContent = true,
                                             .onBack = std::move(onBack)}),
                     .body = oneImageBody({.chooseText = t("image_tools.effects.select_image", "选择需要编辑的图片"),
                                           .inputGlyph = QStringLiteral("auto_awesome"),
                                           .formats = &SingleWatermarkActions::formats(),
                                           .chooseHint = t("image_tools.effects.edit_hint", "调整颜色、添加滤镜、特效等"),
                                           .onDrop = [this](const QStringList& paths) { launchGuarded(handleDroppedFiles(paths)); },
                                           .workSpacing = 16,
                                           .workMargins = AppLayoutConstraints::pagePadding(1280).toMargins(),
                                           .fillWork = [this](QVBoxLayout* column) { fillWork(column); },
                                           .forgetWork =
                                               [this] {
                                                   // Both pointers are only borrowed from the work
                                                   // column. Clearing them makes syncViews and
                                                   // setShowingOriginal skip the views until fillWork
                                                   // sets them again.
                                                   header_ = nullptr;
                                                   stage_ = nullptr;
                                               },
                                           .panel = [this] { return buildSettingsArea(); },
                                           .panelWithFile = true,
                                           .actions = [this] { return resetAction(); },
                                           .update = [this] { syncViews(); },
                                           .runBar = {.key = editorKey(kEffectsKey, u"save")},
                                           .givesUp = false}),
                     .runTexts = editorRunTexts(t("image_tools.effects.save_image", "保存图片"), QStringLiteral("save")),
                     .cancel = ToolRunCancel::none,
                     .call = [this](const QString&) { return call(); }};
    tellAsSavedFile(tool, {.doneTitleKey = QStringLiteral("image_tools.effects.save_success"),
                           .doneTitleFallback = QStringLiteral("图片保存成功"),
                           .failedKey = QStringLiteral("image_tools.effects.save_failed_with_error"),
                           .failedFallback = QStringLiteral("保存失败: {error}")});
    // The emptiness test looks at the current settings, and the picked folder is stored through
    // edit(), so the output block shows it and a later save finds the folder already set.
    askFolderWhenMissing(tool, *this, [this] { return settings_.outputDir.isEmpty(); }, [this](const QString& folder) {
        edit([&](EffectsSettings& s) { s.outputDir = folder; });
    });
    return tool;
}

// Empty when no picture is chosen. The header then shows image.jpg instead, while call() passes
// the empty value on to the save.
std::optional<QString> ImageEffectsPage::fileName() const
{
    return chosenFile() ? std::optional<QString>(pickedImageAt(*chosenFile()).name) : std::nullopt;
}

QWidget* ImageEffectsPage::resetAction()
{
    auto* reset = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"), t("image_tools.common.reset", "重置"),
                                editorKey(kEffectsKey, u"reset"));
    connect(reset, &QToolButton::clicked, this, [this] { resetAll(); });
    return reset;
}

// Needs a chosen file, since the stage takes its path straight away. Both widgets are created
// without a parent and get one from the column's layout; the stage alone has a stretch, so it
// takes the height left by the header.
void ImageEffectsPage::fillWork(QVBoxLayout* column)
{
    header_ = new EffectsFileHeader(fileName().value_or(QStringLiteral("image.jpg")), [this] { replaceImage(); });
    column->addWidget(header_);
    stage_ = new EffectsPreviewStage(*chosenFile(), [this](bool on) { setShowingOriginal(on); });
    column->addWidget(stage_, 1);
}

// Tab bar and stack are separate widgets kept on the same index by setCurrentTab. They are built
// together, which is why a check of tabStack_ there covers both.
QWidget* ImageEffectsPage::buildSettingsArea()
{
    auto* area = new SettingsArea;
    area->setObjectName(editorKey(kEffectsKey, u"settings_area"));
    auto* column = columnLayout(area, {1, 0, 0, 0}, 0);
    tabBar_ = new QTabBar;
    tabBar_->setObjectName(editorKey(kEffectsKey, u"tab_bar"));
    tabBar_->setExpanding(false);
    tabBar_->setUsesScrollButtons(true);
    tabBar_->setDrawBase(false);
    for (const EffectsTabHeading& tab : kTabs) {
        tabBar_->addTab(t(tab.key, tab.fallback));
    }
    // Has to follow the loop above, because icons are set only on tabs that already exist.
    applyTabLook(tabBar_);
    column->addWidget(tabBar_);
    tabStack_ = new QStackedWidget;
    EffectsTabCallbacks callbacks;
    // Two routes lead back to the page: changes to the settings go through edit() and refresh the
    // page, while the suffix goes through setSuffix(), which only announces the update.
    callbacks.edit = [this](const auto& change) { edit(change); };
    callbacks.changes = updates();
    callbacks.onSelectOutputDir = [this] { launchGuarded(selectOutputDir()); };
    callbacks.onSuffixChanged = [this](const QString& text) { setSuffix(text); };
    // The tabs read settings_ and suffix_ where they lie in the page, so those members must be
    // changed in place and outlive the tabs. The order follows kTabs.
    tabs_ = {new ColorAdjustTab(settings_, suffix_, callbacks), new FiltersTab(settings_, suffix_, callbacks),
             new BlurSharpenTab(settings_, suffix_, callbacks), new BorderTab(settings_, suffix_, callbacks)};
    for (EffectsTab* tab : tabs_) {
        tabStack_->addWidget(tab);
    }
    column->addWidget(tabStack_, 1);
    // Both indexes are set before the signal is connected, so opening at the remembered tab does
    // not call setCurrentTab.
    tabBar_->setCurrentIndex(currentTab_);
    tabStack_->setCurrentIndex(currentTab_);
    connect(tabBar_, &QTabBar::currentChanged, this, [this](int index) { setCurrentTab(index); });
    return area;
}

void ImageEffectsPage::syncViews()
{
    if (header_) {
        header_->setName(fileName().value_or(QStringLiteral("image.jpg")));
    }
    // The dereference rests on stage_ being set only while a picture is chosen: fillWork sets it
    // and forgetWork clears it.
    if (stage_) {
        stage_->setPath(*chosenFile());
        stage_->setSettings(settings_, showingOriginal_);
    }
}

void ImageEffectsPage::edit(const std::function<void(EffectsSettings&)>& change)
{
    change(settings_);
    refresh();
}

void ImageEffectsPage::setSuffix(const QString& suffix)
{
    suffix_ = suffix;
    // Only the output blocks show it: the preview is not filtered again.
    emit updated();
}

// Works before the panel exists too: the index is just remembered and applied when the panel is
// built. Moving the bar from here emits currentChanged and enters this method once more, for
// instance with 2 again, but by then both widgets stand at 2, no further signal comes and the loop
// ends.
void ImageEffectsPage::setCurrentTab(int index)
{
    currentTab_ = std::clamp(index, 0, 3);
    if (tabStack_) {
        tabStack_->setCurrentIndex(currentTab_);
        tabBar_->setCurrentIndex(currentTab_);
    }
}

// Goes straight to the stage without a refresh, since the flag changes only what the preview shows
// and no setting.
void ImageEffectsPage::setShowingOriginal(bool showing)
{
    showingOriginal_ = showing;
    if (stage_) {
        stage_->setSettings(settings_, showingOriginal_);
    }
}

// The suffix, the open tab and the show-original flag are kept outside settings_ and so survive a
// reset.
void ImageEffectsPage::resetAll()
{
    settings_.resetEffects();
    refresh();
}

QCoro::Task<void> ImageEffectsPage::handleDroppedFiles(QStringList paths)
{
    return selectFirstImage(*this, std::move(paths), t("image_tools.effects.no_supported_image", "没有找到支持的图片文件"),
                            SingleWatermarkActions::formats());
}

QCoro::Task<void> ImageEffectsPage::selectOutputDir()
{
    return pickFolderInto(picker(), this, [this](const QString& folder) { edit([&](EffectsSettings& s) { s.outputDir = folder; }); });
}

std::optional<OneFileCall> ImageEffectsPage::call() const
{
    // Spaces around the suffix are dropped and a blank one falls back to the default: " _v2 "
    // gives "_v2", and three spaces give "_effect". The field itself keeps the text as typed.
    const QString trimmed = suffix_.trimmed();
    // Everything is captured by value, so edits made during a save do not reach it. Captures of a
    // coroutine lambda live in the closure and not in the coroutine's frame; this body reads them
    // all before its co_await.
    return [settings = settings_, name = fileName(), suffix = trimmed.isEmpty() ? QStringLiteral("_effect") : trimmed](
               QString input, ToolRunContext run) -> QCoro::Task<OneFileReply> {
        // The copy is needed because captures are const here. A folder chosen for this run
        // replaces the one in the copy, and the page's settings are left as they are.
        EffectsSettings into = settings;
        if (!run.chosen().isEmpty()) {
            into.outputDir = run.chosen();
        }
        auto saving = EffectsSave::saveImage(into, input, name, suffix);
        co_return editorReply(co_await std::move(saving));
    };
}

}  // namespace tolvane
