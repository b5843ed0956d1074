/*
 * Lays out the first-task card and keeps its four step tiles in line with one FirstTaskProgress
 * value. The constructor builds the labels and tiles once; setProgress and theme changes then go
 * through sync, which rewrites texts, colours and tile states from progress_. Tiles are matched to
 * callbacks, progress flags and stages purely by array index, so those lists must keep the same
 * order. Resizing changes just the direction of the steps layout, and painting just the tinted
 * background.
 */
#include "features/onboarding/presentation/widgets/first_task_path_card.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/layout/app_layout_constraints.h"
#include "core/theme/app_icons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "features/onboarding/presentation/widgets/first_task_step_tile.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace tolvane {

namespace {
// Used for the layout margins and again in resizeEvent to work out the inner width, so both follow
// a change here.
constexpr int kPathCardPadding = 24;
constexpr double kPathCardRadius = 16;
constexpr double kTint = 0.32;
// Sizes the four parallel arrays and gives the chip its total. When raising it, extend each array
// too: a list of callbacks or flags that is too short still compiles and leaves an empty callback
// or a false flag at the end.
constexpr int kStepCount = 4;

}  // namespace

// The child widgets are created without a parent; adding them to layouts that belong to this card
// or to chipBox_ gives them one. The callbacks are copied into the tiles and not kept in a field,
// so they can't be exchanged later.
FirstTaskPathCard::FirstTaskPathCard(Callbacks callbacks, QWidget* parent)
    : QWidget(parent), title_(new QLabel), chip_(new QLabel), chipIcon_(new QLabel), chipBox_(new QWidget),
      description_(new QLabel)
{
    setObjectName(QStringLiteral("home_core_task_path"));
    for (auto* label : {title_, chip_, description_}) {
        label->setTextFormat(Qt::PlainText);
    }
    title_->setWordWrap(true);
    description_->setWordWrap(true);
    QFont bold = title_->font();
    bold.setBold(true);
    bold.setPixelSize(20);
    title_->setFont(bold);

    chipIcon_->setFont(iconFont(18));
    auto* chipRow = rowLayout(chipBox_, {8, 2, 10, 2}, 4);
    chipRow->addWidget(chipIcon_);
    chipRow->addWidget(chip_);
    auto* header = rowLayout(12);
    header->addWidget(title_, 1, Qt::AlignTop);
    header->addWidget(chipBox_, 0, Qt::AlignTop);
    auto* column = columnLayout(this, {kPathCardPadding, kPathCardPadding, kPathCardPadding, kPathCardPadding}, 0);
    column->addLayout(header);
    column->addSpacing(8);
    column->addWidget(description_);
    column->addSpacing(16);
    stepsLayout_ = new QBoxLayout(QBoxLayout::LeftToRight);
    stepsLayout_->setSpacing(12);
    column->addLayout(stepsLayout_);

    // Index 0 to 3 is import, search, ask, save. The taps below and the flags and stages in sync
    // use the same order, so moving a row here means moving it there too.
    const FirstTaskStepTile::Content contents[kStepCount] = {
        {1, QStringLiteral("home_core_import"), MCPDebugKeys::homeCoreStepStatus(QStringLiteral("import")),
         QStringLiteral("create_new_folder"), TableText{"home.core.import.title", "导入你的资料"},
         TableText{"home.core.import.description", "创建知识库，选择文件或文件夹开始导入。"},
         TableText{"home.core.import.action", "开始导入"}},
        {2, QStringLiteral("home_core_search"), MCPDebugKeys::homeCoreStepStatus(QStringLiteral("search")),
         QStringLiteral("manage_search"), TableText{"home.core.search.title", "搜索已有资料"},
         TableText{"home.core.search.description", "导入完成后，用关键词快速找到文件和原文。"},
         TableText{"home.core.search.action", "搜索资料"}},
        {3, QStringLiteral("home_core_ask"), MCPDebugKeys::homeCoreStepStatus(QStringLiteral("ask")),
         QStringLiteral("auto_awesome"), TableText{"home.core.ask.title", "基于资料提问"},
         TableText{"home.core.ask.description",
             "先在设置的“模型 Provider 管理”中配置服务、模型和所需的 API Key，再在 AI 工作台选择知识库提问。"},
         TableText{"home.core.ask.action", "打开 AI 工作台"}},
        {4, QStringLiteral("home_core_save_result"), MCPDebugKeys::homeCoreStepStatus(QStringLiteral("save")),
         QStringLiteral("save_alt"), TableText{"home.core.save.title", "保存生成结果"},
         TableText{"home.core.save.description", "打开已完成的对话，点击顶部“保存结果”；文件写入成功后才算完成。"},
         TableText{"home.core.save.action", "前往保存结果"}},
    };
    const std::function<void()> taps[kStepCount] = {callbacks.onImport, callbacks.onSearch, callbacks.onAsk,
                                                    callbacks.onSaveResult};
    for (int i = 0; i < kStepCount; ++i) {
        // The lambda holds its own copy of the callback, as the taps array is gone once the
        // constructor returns. The check matters because calling an empty std::function throws, so
        // a callback left unset makes the tile do nothing.
        auto* tile = new FirstTaskStepTile(contents[i], [tap = taps[i]] {
            if (tap) {
                tap();
            }
        });
        steps_.append(tile);
        // Equal stretch gives the tiles equal shares of the spare space.
        stepsLayout_->addWidget(tile, 1);
    }
    // Comes after the loop because sync indexes steps_ up to kStepCount and would run past the end
    // of a shorter list.
    watchTheme(this, [this] { sync(); });
    sync();
}

void FirstTaskPathCard::setProgress(const FirstTaskProgress& progress)
{
    progress_ = progress;
    sync();
}

// Derives the whole look from progress_ and the current theme, so it can be run at any time and
// repeating it does no harm.
void FirstTaskPathCard::sync()
{
    const bool completed = progress_.completed();
    const int count = progress_.completedCount();
    title_->setText(completed ? t("home.core.completed.title", "第一次知识任务已完成")
                              : t("home.core.title", "从这里获得第一次结果"));
    description_->setText(completed
                              ? t("home.core.completed.description",
                                     "你已经完成导入、搜索、提问和保存，可以继续添加资料或开始新的任务。")
                              : t("home.core.description", "按顺序完成导入、搜索、提问和保存；退出后也会从当前步骤继续。"));
    // With two steps done the chip reads 2/4.
    chip_->setText(QStringLiteral("%1/%2").arg(count).arg(kStepCount));
    chipIcon_->setText(completed ? QStringLiteral("check_circle") : QStringLiteral("route"));
    // Gives screen readers a full phrase in place of the bare fraction. The counts go in twice:
    // filled into the fallback text, and as the named values completed and total.
    chipBox_->setAccessibleName(tolvane::tr(QStringLiteral("home.core.progress.semantic"),
                                         QStringLiteral("已完成 %1 / %2").arg(count).arg(kStepCount),
                                         {{QStringLiteral("completed"), count}, {QStringLiteral("total"), kStepCount}}));
    const auto& scheme = themeOf(this).colorScheme;
    description_->setStyleSheet(QStringLiteral("color: %1;").arg(scheme.onSurfaceVariant.name()));
    // The style sheet selects by this name, so the background stays on the box and isn't inherited
    // by the icon and label inside it. The two strings must match.
    chipBox_->setObjectName(QStringLiteral("home_core_progress_chip"));
    chipBox_->setStyleSheet(QStringLiteral("#home_core_progress_chip { background: %1; border-radius: 12px; }")
                                .arg(scheme.surface.name()));
    chipIcon_->setStyleSheet(QStringLiteral("color: %1;").arg(scheme.primary.name()));
    const bool flags[kStepCount] = {progress_.importSubmitted, progress_.searchSucceeded,
                                    progress_.aiAnswerSucceeded, progress_.resultSaved};
    const FirstTaskStage stages[kStepCount] = {FirstTaskStage::importFiles, FirstTaskStage::searchFiles,
                                               FirstTaskStage::askAi, FirstTaskStage::saveResult};
    for (int i = 0; i < kStepCount; ++i) {
        // Done and current are independent inputs. With only importSubmitted set and stage() at
        // searchFiles, tile 0 gets (true, false), tile 1 (false, true) and the other two (false,
        // false).
        steps_[i]->setState(flags[i], progress_.stage() == stages[i]);
    }
}

// Measures the space the tiles really get: a card 800 px wide offers 800 - 2 * 24 = 752 px to the
// breakpoint check. The direction is set anew on each resize, so the tiles move between row and
// stack without being rebuilt.
void FirstTaskPathCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The steps share one row once the space inside the padding is medium or wider.
    stepsLayout_->setDirection(Breakpoints::isMediumOrWider(width() - 2 * kPathCardPadding) ? QBoxLayout::LeftToRight
                                                                                     : QBoxLayout::TopToBottom);
}

void FirstTaskPathCard::paintEvent(QPaintEvent*)
{
    const auto& scheme = themeOf(this).colorScheme;
    // A scheme may lack a container colour; primary then stands in. The alpha is set after the
    // choice, so either colour is tinted alike.
    QColor fill = scheme.primaryContainer.isValid() ? scheme.primaryContainer : scheme.primary;
    fill.setAlphaF(kTint);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // There is no outline here, so the path can use the full rectangle without an inset.
    shape.addRoundedRect(QRectF(rect()), kPathCardRadius, kPathCardRadius);
    painter.fillPath(shape, fill);
}

}  // namespace tolvane
