// Renders every shared component in the four themes offscreen and writes PNGs under the build
// folder (bin/../gallery/<theme>/<component>.png) for a person to compare with the design.
#include "core/theme/app_theme.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/layout/adaptive_side_panel.h"
#include "core/widgets/ai_core/ai_core_widget.h"
#include "core/widgets/feedback/app_snack_bar.h"
#include "core/widgets/cards/feature_card.h"
#include "core/widgets/cards/feature_guide_card.h"
#include "core/widgets/cards/source_badge.h"
#include "core/widgets/cards/tool_card.h"
#include "core/widgets/cards/tool_catalog_search.h"
#include "core/widgets/cards/tool_section.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/feedback/empty_state.h"
#include "core/widgets/feature_views/file_list_header.h"
#include "core/widgets/tool_page/run_wait_card.h"
#include "core/widgets/feature_views/status_views.h"
#include "core/widgets/focus/desktop_focus_outline.h"
#include "core/widgets/power/power_glass_shell.h"
#include "core/widgets/feedback/shimmer.h"
#include "core/widgets/feedback/snack_bar_view.h"
#include "core/widgets/theme/theme_context.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

#include <functional>

namespace tolvane {
namespace {

// One gallery variant. The name serves both as the folder the pictures go into and as the trace
// label on failures, so it must be a valid folder name and differ between entries; two equal names
// would overwrite each other's pictures.
struct GalleryTheme {
    const char* name;
    // Light or dark is picked by which function stands here, while the family travels separately
    // as its first argument. The seed colour is not stored: shoot() and shootDialog() both pass
    // defaultThemeSeedColor.
    ThemeData (*build)(AppThemeFamily, QRgb);
    AppThemeFamily family;
};

// Two builders times two families give the four rows. The existence check at the end of the test
// spells out "ai_core_dark", so renaming that row means changing the check too.
const GalleryTheme galleryThemes[] = {
    {"minimal_light", &AppTheme::lightThemeFor, AppThemeFamily::minimal},
    {"minimal_dark", &AppTheme::darkThemeFor, AppThemeFamily::minimal},
    {"ai_core_light", &AppTheme::lightThemeFor, AppThemeFamily::aiCore},
    {"ai_core_dark", &AppTheme::darkThemeFor, AppThemeFamily::aiCore},
};

// The window background of the shell: the theme's gradient.
class Canvas : public QWidget {
protected:
    // Needs a theme in place before the first paint, which is why both shooting helpers create the
    // ThemeHost before they show the window. The palette must hold at least three colours, as
    // indexes 0 to 2 are read.
    void paintEvent(QPaintEvent*) override
    {
        const auto colors = appVisual(this).shellGradientColors();
        // Corner to corner, so the slant follows the window's shape: at 720 x 200 it runs from (0,
        // 0) to (719, 199), and the middle colour sits at the centre.
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, colors.at(0));
        gradient.setColorAt(0.5, colors.at(1));
        gradient.setColorAt(1, colors.at(2));
        // The unnamed painter lives until the end of this statement, so painting is finished
        // before the handler returns.
        QPainter(this).fillRect(rect(), gradient);
    }
};

// The holder comes back without a parent, and adding the widgets to its layout makes it their
// owner. The caller must put the holder into a layout or another parent, or the whole group leaks.
QWidget* row(std::initializer_list<QWidget*> widgets)
{
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    for (auto* w : widgets) {
        // Top alignment lets each widget keep its own height; without it, a short badge beside a
        // 180 pixel card would be given the full height of the row.
        layout->addWidget(w, 0, Qt::AlignTop);
    }
    // The only item with a stretch factor, so it takes the spare width and the widgets stay packed
    // at the left.
    layout->addStretch(1);
    return holder;
}

// Ownership works as in row(), but no alignment is given, so each widget may fill the full width.
// The closing stretch collects spare height at the bottom instead of spreading it between the
// widgets.
QWidget* column(std::initializer_list<QWidget*> widgets)
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    for (auto* w : widgets) {
        layout->addWidget(w);
    }
    layout->addStretch(1);
    return holder;
}

QPushButton* button(const char* text, const char* variant)
{
    // The label is decoded as UTF-8 because callers pass Chinese text; the variant is a plain
    // ASCII keyword, for which Latin-1 is enough.
    auto* b = new QPushButton(QString::fromUtf8(text));
    // Set before the button is ever shown, so a style sheet rule that selects on this property
    // matches at the first polish. A later change would need the button to be polished again.
    b->setProperty(variantProperty, QString::fromLatin1(variant));
    return b;
}

// The output folder is worked out when the fixture is constructed, and applicationDirPath() needs
// the application object to exist by then. With the program in build/bin, pictures land in
// build/gallery.
struct Gallery : ::testing::Test {
    // Beside the build's bin folder, wherever the test is started from.
    QDir out{QApplication::applicationDirPath() + QStringLiteral("/../gallery")};

    // Builds the component inside a themed window of the given size and saves its picture.
    void shoot(const GalleryTheme& theme, const char* name, QSize size,
               const std::function<QWidget*(QWidget* window)>& make)
    {
        // Window and host are locals, destroyed in reverse order: the host goes first, while the
        // window it was given still exists, and then the window takes the content down with it.
        Canvas window;
        window.resize(size);
        // Must come before make() runs, since a factory may read the theme from the window it
        // receives, as the side panel shots do for their colours.
        ThemeHost host(&window, theme.build(theme.family, defaultThemeSeedColor));
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(24, 24, 24, 24);
        // A factory may return null, which leaves a picture of the bare canvas. Otherwise the
        // layout hands the content to the window, so the factory must not keep or delete it.
        if (QWidget* content = make(&window)) {
            layout->addWidget(content);
        }
        window.show();
        // Showing and activating come before the focus loop: in an inactive window setFocus() is
        // only remembered, and the focused look would be missing from the picture.
        QApplication::setActiveWindow(&window);
        // A component that shows its focused look marks the widget to focus.
        for (auto* w : window.findChildren<QWidget*>()) {
            // A widget without the mark yields an invalid variant, which reads as false and is
            // skipped. If several carry it, the last one found ends up with the focus.
            if (w->property("gallery.focus").toBool()) {
                w->setFocus();
            }
        }
        // Taken last, so the focus change is in the picture. grab() renders the widget tree into a
        // pixmap and does not read the screen, so it works offscreen.
        save(theme, name, window.grab());
    }

    // A failed ASSERT here returns from save() alone: the failure is recorded, but the callers
    // carry on with the remaining pictures. Names must be unique within a theme, since an existing
    // file is replaced.
    void save(const GalleryTheme& theme, const char* name, const QPixmap& picture)
    {
        const QString folder = out.filePath(QString::fromLatin1(theme.name));
        // mkpath() creates missing parent folders as well and succeeds when the folder already
        // exists, so repeated runs pass.
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png");
        ASSERT_FALSE(picture.isNull());
        // No format is passed, so Qt takes it from the .png suffix.
        ASSERT_TRUE(picture.save(file)) << file.toStdString();
    }

    // Dialogs are windows of their own over the canvas: their picture is the dialog's.
    void shootDialog(const GalleryTheme& theme, const char* name,
                     const std::function<ResponsiveDialog*(QWidget* window)>& open)
    {
        // The picture is put together in two layers, the canvas first and the dialog over it,
        // because rendering the window does not include a separate top-level window.
        Canvas window;
        window.resize(900, 640);
        ThemeHost host(&window, theme.build(theme.family, defaultThemeSeedColor));
        window.show();
        // The callback must return an open dialog at once and not wait for an answer; the result
        // is used without a null check.
        auto* dialog = open(&window);
        // With this off, closing the dialog does not delete it, which leaves the explicit delete
        // below as the one place where it ends.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        QPixmap picture(window.size());
        window.render(&picture);
        // Opened only after the window has been rendered, as a pixmap can have one active painter
        // at a time.
        QPainter painter(&picture);
        // Leaving out DrawWindowBackground keeps the canvas visible wherever the dialog paints
        // nothing itself. The empty point puts the dialog's top left corner at (0, 0) of the
        // picture, not at its place on screen.
        dialog->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        // The painter must let go of the pixmap before it is saved.
        painter.end();
        // Deleted while the canvas and its theme host still exist, since both are locals that
        // outlive this line.
        delete dialog;
        save(theme, name, picture);
    }
};

// Writes 16 pictures for each theme, 64 in all. Passing means that they could be built and saved;
// no pixels are compared.
TEST_F(Gallery, RendersEverySharedComponentInAllFourThemes)
{
    for (const auto& theme : galleryThemes) {
        // Failures are reported from inside the helpers, where the line number alone would not
        // tell which theme was being drawn.
        SCOPED_TRACE(theme.name);
        shoot(theme, "buttons_and_input", {720, 200}, [](QWidget*) {
            auto* input = new QLineEdit;
            input->setPlaceholderText(QStringLiteral("输入文本"));
            return column({row({button("确定", "filled"), button("提升", "elevated"), button("取消", "outlined"),
                                button("了解更多", "text"), button("删除", "danger")}),
                           input});
        });
        shootDialog(theme, "dialog_confirm", [](QWidget* w) {
            return AppDialog::openConfirm(w, QStringLiteral("保存更改？"), QStringLiteral("离开前保存对当前项目的修改。"),
                                          QStringLiteral("保存"));
        });
        shootDialog(theme, "dialog_danger", [](QWidget* w) {
            return AppDialog::openConfirmDanger(w, QStringLiteral("删除线程"), QStringLiteral("删除后无法恢复。"));
        });
        shootDialog(theme, "dialog_named_danger", [](QWidget* w) {
            return AppDialog::openConfirmNamedDanger(w, QStringLiteral("删除知识库"),
                                                     QStringLiteral("知识库及其索引将被永久删除。"),
                                                     QStringLiteral("资料库"), QStringLiteral("输入“资料库”以确认"),
                                                     QStringLiteral("name_input"));
        });
        shootDialog(theme, "dialog_info", [](QWidget* w) {
            return AppDialog::openInfo(w, QStringLiteral("提示"), QStringLiteral("导入已在后台继续。"));
        });
        shoot(theme, "snack_bars", {760, 420}, [](QWidget* w) {
            return column({
                new SnackBarView(AppSnackBar::success(w, QStringLiteral("已保存"), QStringLiteral("设置"))),
                new SnackBarView(AppSnackBar::info(w, QStringLiteral("正在同步"), {},
                                                   SnackBarAction{QStringLiteral("查看"), {}})),
                new SnackBarView(AppSnackBar::warning(w, QStringLiteral("磁盘空间不足"))),
                new SnackBarView(AppSnackBar::error(w, QStringLiteral("调用失败"), QStringLiteral("导入失败"), {}, {},
                                                    QStringLiteral("ID: diag-7f3a"),
                                                    {QStringLiteral("数据未改变"), QStringLiteral("可以重试"),
                                                     QStringLiteral("检查本地服务")})),
            });
        });
        shoot(theme, "empty_states", {900, 340}, [](QWidget*) {
            return row({EmptyState::search(QStringLiteral("没有结果")), EmptyState::error(QStringLiteral("加载失败")),
                        EmptyState::list(QStringLiteral("暂无项目"), button("新建", "filled"))});
        });
        shoot(theme, "shimmer", {640, 420}, [](QWidget*) {
            auto* shimmer = new ShimmerLoading(column({new ShimmerListTile(40, 160, 240), new ShimmerCardTile(64),
                                                       new ShimmerCardTile(80), row({new ShimmerGridCard})}));
            // Sets the effect's position by hand before the window is shown and grabbed.
            shimmer->setProgress(0.5);
            return shimmer;
        });
        shoot(theme, "tool_catalogue", {900, 420}, [](QWidget*) {
            auto* scope = new ToolCatalogSearchScope;
            auto* layout = new QVBoxLayout(scope);
            layout->addWidget(new ToolCatalogSearchField(QStringLiteral("搜索工具"), QStringLiteral("convert.tool_search"), {}));
            layout->addWidget(new ToolSection(
                QStringLiteral("图片转换"), AppIcon::image, QColor(0xFF3B82F6),
                {new ToolCard(AppIcon::image, QStringLiteral("格式转换"), QStringLiteral("JPG、PNG、WebP 互转"), [] {}, QStringLiteral("t1")),
                 new ToolCard(AppIcon::tune, QStringLiteral("批量压缩"), QStringLiteral("按目标大小压缩图片"), [] {}, QStringLiteral("t2")),
                 new ToolCard(AppIcon::documentScanner, QStringLiteral("图标生成"), QStringLiteral("生成各尺寸应用图标"), [] {}, QStringLiteral("t3"))}));
            layout->addStretch(1);
            return scope;
        });
        shoot(theme, "feature_cards", {900, 560}, [](QWidget*) {
            auto* card = new FeatureCard(AppIcon::search, QStringLiteral("文件搜索"), QStringLiteral("在本地与局域网知识库中查找内容"),
                                         QColor(0xFF8B5CF6), [] {}, QStringLiteral("home_feature_file_index"));
            // A fixed size keeps the card from being laid out by its size hint beside the much
            // smaller badges.
            card->setFixedSize(260, 180);
            // The values are matched by position, so a change in the order of the settings' fields
            // must be repeated here.
            auto* guide = new FeatureGuideCard(FeatureGuideCardSettings{
                QStringLiteral("开始使用知识库"), QStringLiteral("三步建立你的第一个知识库。"),
                {{QStringLiteral("创建"), QStringLiteral("新建一个知识库")},
                 {QStringLiteral("导入"), QStringLiteral("添加文件或文件夹")},
                 {QStringLiteral("提问"), QStringLiteral("在对话中引用它")}},
                QStringLiteral("展开"), QStringLiteral("收起"), button("查看文档", "outlined"), [] {}, QStringLiteral("关闭"), true,
                QStringLiteral("knowledge_guide")});
            return column({row({card, new SourceBadge(DataProcessingBoundary::localDevice),
                                new SourceBadge(DataProcessingBoundary::lan), new SourceBadge(DataProcessingBoundary::cloud),
                                new SourceBadge(DataProcessingBoundary::dhtP2p),
                                new SourceBadge(DataProcessingBoundary::unspecified)}),
                           guide});
        });
        // After the 24 pixel margins the layout gets 952 and 712 pixels. No breakpoint is set
        // below, so the pictures match their names only while the component's own switch from
        // beside to below lies between those widths.
        for (const auto& [name, width] : {std::pair{"side_panel_beside", 1000}, std::pair{"side_panel_below", 760}}) {
            shoot(theme, name, {width, 420}, [](QWidget* w) {
                AdaptiveSidePanelLayout::Settings settings;
                settings.primary = EmptyState::list(QStringLiteral("预览区域"));
                settings.sidePanel = new QLabel(QStringLiteral("设置面板"));
                settings.stackedSidePanelMaxHeight = 120;
                settings.sidePanelColor = themeOf(w).colorScheme.surfaceContainerLow;
                settings.dividerColor = themeOf(w).components.divider.color;
                return new AdaptiveSidePanelLayout(settings);
            });
        }
        shoot(theme, "focus_outline", {420, 140}, [](QWidget*) {
            auto* target = button("聚焦的按钮", "outlined");
            // The mark shoot() looks for once the window is active; the property name must be the
            // same in both places. Focusing the button here would be too early, as it is not in a
            // window yet.
            target->setProperty("gallery.focus", true);
            return row({new DesktopFocusOutline(target, nullptr, 8)});
        });
        shoot(theme, "ai_core_emblem", {760, 200}, [](QWidget*) {
            QList<QWidget*> emblems;
            for (const auto state : {AiCoreState::unavailable, AiCoreState::idle, AiCoreState::listening,
                                     AiCoreState::executing, AiCoreState::localGpu, AiCoreState::success,
                                     AiCoreState::error}) {
                // Only the state varies; the other two values are equal for all seven, so
                // differences in the picture come from the state.
                emblems << new AiCoreWidget(AiCoreWidget::Config{state, 0.6, 56});
            }
            // row() takes a braced list fixed in the source, so widgets gathered in a loop need a
            // layout of their own.
            auto* holder = new QWidget;
            auto* layout = new QHBoxLayout(holder);
            for (auto* e : emblems) {
                layout->addWidget(e);
            }
            return holder;
        });
        shoot(theme, "power_glass_shell", {900, 120}, [](QWidget*) {
            auto* holder = new QWidget;
            auto* layout = new QHBoxLayout(holder);
            // Counts through the enum by number, which relies on its values running from 0 without
            // gaps up to powerVisualStateCount - 1. A state added that way appears in the picture
            // with no change here.
            for (int s = 0; s < int(powerVisualStateCount); ++s) {
                auto* label = new QLabel(QStringLiteral("1,280"));
                label->setFixedSize(80, 44);
                label->setAlignment(Qt::AlignCenter);
                layout->addWidget(new PowerGlassShell(PowerVisualState(s), label, [] {}));
            }
            return holder;
        });
        shoot(theme, "feature_views", {900, 560}, [](QWidget*) {
            // Designated initialisers must follow the order in which the fields are declared.
            // QColor ignores the alpha byte of the number, so the accent is opaque red 59, green
            // 130, blue 246.
            auto* merge = new RunWaitCard({.accent = QColor(0xFF3B82F6),
                                           .message = QStringLiteral("Merging videos..."),
                                           .note = QStringLiteral("Realtime progress is not available yet"),
                                           .cancelLabel = QStringLiteral("Cancel waiting"),
                                           .onCancel = [] {}});
            // The width is given by hand and is not the real one: this 900 pixel window leaves 852
            // inside its margins, shared with the column beside the card.
            merge->layoutFor(1000);
            return column({new FileListHeader(3, [] {}, [] {}),
                           row({merge, column({new MetricsCardError([] {}),
                                               new ErrorState(QStringLiteral("无法加载传输记录"), [] {}),
                                               row({new StatusBadge(ImageItemStatus::pending),
                                                    new StatusBadge(ImageItemStatus::processing),
                                                    new StatusBadge(ImageItemStatus::completed),
                                                    new StatusBadge(ImageItemStatus::error)})})})});
        });
    }
    // Spot check on one picture of the last theme; the path repeats a theme name and a shot name
    // from above, so renaming either must be followed here.
    EXPECT_TRUE(QFileInfo::exists(out.filePath(QStringLiteral("ai_core_dark/dialog_named_danger.png"))));
}

}  // namespace
}  // namespace tolvane
