#include "features/translation/presentation/pages/translation_page.h"

#include "features/translation/presentation/pages/tabs/detect/language_detect_tab.h"
#include "features/translation/presentation/pages/tabs/file/file_translation_tab.h"
#include "features/translation/presentation/pages/tabs/subtitle/subtitle_translation_tab.h"
#include "features/translation/presentation/pages/tabs/text/text_translation_tab.h"
#include "features/translation/presentation/pages/translation_mode_bar.h"
#include "features/translation/presentation/widgets/tinted_box.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/i18n/tr.h"
#include "core/router/route_pages.h"
#include "core/state/provider_container.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/theme_surface.h"
#include "core/widgets/themed_text.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kWideWidth = 1200;
constexpr int kCompactWidth = 600;

// Whether the one connector holds a channel now; read when the chip is built.
QWidget* connectionChip(bool compact)
{
    const bool connected = NodeAgentConnector::instance().currentChannel() != nullptr;
    const QString text = connected ? tolvane::tr(QStringLiteral("translation.connection.connected"), QStringLiteral("已连接"))
                                    : tolvane::tr(QStringLiteral("translation.connection.disconnected"), QStringLiteral("未连接"));
    const QString glyph = connected ? QStringLiteral("cloud_done") : QStringLiteral("cloud_off");
    ColorFn color = connected ? ColorFn([](const ThemeData& t) { return t.colorScheme.primary; })
                              : ColorFn([](const ThemeData& t) { return t.colorScheme.error; });
    if (compact) {
        auto* button = appIconButton(IconButtonVariant::standard, glyph, text, QStringLiteral("translation_connection_chip"));
        return button;
    }
    auto* chip = new TintedBox([](const ThemeData& t) { return t.colorScheme.surfaceContainerHigh; }, 8, nullptr,
        [](const ThemeData& t) { return t.colorScheme.outlineVariant; });
    chip->setObjectName(QStringLiteral("translation_connection_chip"));
    auto* row = rowLayout(chip, {8, 4, 10, 4}, 6);
    row->addWidget(glyphLabel(glyph, 16, color));
    row->addWidget(themedLabel(text, styleLook(&TextTheme::labelMedium, onSurface())));
    chip->setAccessibleName(text);
    return chip;
}
} // namespace

TranslationPage::TranslationPage(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("translation_page"));
    fillWithThemeSurface(this);
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);

    appBar_ = rowLayout({20, 14, 20, 4});
    appBar_->addWidget(themedLabel(tolvane::tr(QStringLiteral("translation.title"), QStringLiteral("翻译工作台")),
                           styleLook(&TextTheme::titleLarge, onSurface())),
        1);
    showChip(false);
    column->addLayout(appBar_);

    tabs_ = new QTabBar;
    tabs_->setObjectName(QStringLiteral("translation_tabs"));
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(true);
    applyTranslationTabLook(tabs_);
    const QList<QPair<QString, QString>> tabs = {
        {tolvane::tr(QStringLiteral("translation.tab_text"), QStringLiteral("文本翻译")), QStringLiteral("translate")},
        {tolvane::tr(QStringLiteral("translation.tab_file"), QStringLiteral("文件翻译")), QStringLiteral("upload_file")},
        {tolvane::tr(QStringLiteral("translation.tab_subtitle"), QStringLiteral("字幕翻译")), QStringLiteral("subtitles")},
        {tolvane::tr(QStringLiteral("translation.tab_detect"), QStringLiteral("语言检测")), QStringLiteral("language")},
    };
    for (const auto& [label, glyph] : tabs) {
        const int index = tabs_->addTab(label);
        tabs_->setTabIcon(index, QIcon(glyphPixmap(glyph, 18, themeOf(this).colorScheme.onSurfaceVariant, devicePixelRatioF())));
    }
    auto* tabRow = rowLayout({12, 0, 12, 0});
    tabRow->addWidget(tabs_, 1);
    column->addLayout(tabRow);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    column->addWidget(line);

    modeBar_ = new TranslationModeBar(scope_);
    column->addWidget(modeBar_);
    languageBar_ = new TranslationLanguageBar(scope_);
    column->addWidget(languageBar_);

    contents_ = new QStackedWidget;
    contents_->addWidget(new TextTranslationTab(scope_));
    contents_->addWidget(new FileTranslationTab(scope_));
    contents_->addWidget(new SubtitleTranslationTab(scope_));
    contents_->addWidget(new LanguageDetectTab(scope_));
    column->addWidget(contents_, 1);

    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { select(index); });
    select(0);
}

void TranslationPage::select(int index)
{
    contents_->setCurrentIndex(std::clamp(index, 0, contents_->count() - 1));
    modeBar_->showTab(index);
    languageBar_->showTab(index);
}

void TranslationPage::showChip(bool compact)
{
    if (compactChip_ == compact) {
        return;
    }
    compactChip_ = compact;
    if (chip_) {
        chip_->hide();
        chip_->deleteLater();
    }
    chip_ = connectionChip(compact);
    appBar_->addWidget(chip_);
}

void TranslationPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    tabs_->setExpanding(event->size().width() >= kWideWidth);
    // The chip reads the connection when it is built, as on a change of the window's size class.
    showChip(window() && window()->width() < kCompactWidth);
}

void registerTranslationScreen(ProviderContainer& scope)
{
    RoutePages::instance().registerScreen(QStringLiteral("TranslationPage"),
        [&scope](const RouteMatch&, AppRouter&) -> QWidget* { return new TranslationPage(scope); });
}

} // namespace tolvane
