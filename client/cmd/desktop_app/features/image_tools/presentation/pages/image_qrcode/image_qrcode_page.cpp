/*
 * Builds a page frame whose body is a tab bar above a stack holding the generate and decode tabs,
 * and keeps the two in step. The stack's index is what counts as the current tab. Clicks on the
 * bar and calls from code both go through setCurrentTab(), which clamps the index, switches the
 * stack and then corrects the bar if it differs.
 */
#include "features/image_tools/presentation/pages/image_qrcode/image_qrcode_page.h"

#include "features/image_tools/presentation/pages/image_qrcode/qrcode_decode_tab.h"
#include "features/image_tools/presentation/pages/image_qrcode/qrcode_generate_tab.h"
#include "core/platform/file_picker/file_picker.h"
#include "features/image_tools/presentation/widgets/image_tool_tab_style.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <QStackedWidget>
#include <QTabBar>

#include <algorithm>

namespace tolvane {

ImageQRCodePage::ImageQRCodePage(int initialTab, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                 FileUtilsService& opener, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("image_qrcode_page"));
    auto* frame = ToolPageFrame::fill(this, {.title = t("image_tools.qrcode.title", "二维码工具"),
                                             .subtitle = std::nullopt,
                                                    .glyph = QStringLiteral("qr_code"),
                                                    .onBack = std::move(onBack)});

    auto* body = new QWidget;
    auto* bodyColumn = columnLayout(body, {0, 0, 0, 0}, 0);
    tabBar_ = new QTabBar;
    tabBar_->setObjectName(QStringLiteral("qrcode_tab_bar"));
    tabBar_->setExpanding(false);
    tabBar_->setDrawBase(false);
    const std::pair<const char*, std::pair<const char*, const char*>> tabs[] = {
        {"qr_code", {"image_tools.qrcode.generate", "生成二维码"}},
        {"qr_code_scanner", {"image_tools.qrcode.decode", "识别二维码"}}};
    for (const auto& [glyph, label] : tabs) {
        tabBar_->addTab(t(label.first, label.second));
    }
    // The icons are pixmaps painted in the scheme's primary colour, so a theme change has to draw
    // them again along with the style sheet. The callback outlives the constructor and therefore
    // captures its own copy of the local array.
    watchTheme(tabBar_, this, [this, tabs] {
        const auto& scheme = themeOf(tabBar_).colorScheme;
        tabBar_->setStyleSheet(imageToolTabStyleSheet(scheme));
        int index = 0;
        for (const auto& [glyph, label] : tabs) {
            tabBar_->setTabIcon(index++, QIcon(glyphPixmap(QString::fromLatin1(glyph), 18, scheme.primary, 2.0)));
        }
    });
    bodyColumn->addWidget(tabBar_);
    stack_ = new QStackedWidget;
    // Both tabs share one picker, so it is copied here rather than moved.
    generate_ = new QrGenerateTab(feedback, picker);
    decode_ = new QrDecodeTab(feedback, picker, opener);
    stack_->addWidget(generate_);
    stack_->addWidget(decode_);
    bodyColumn->addWidget(stack_, 1);
    frame->setBody(body);
    // Saving a code holds the page; a decode is a load that another picture replaces.
    frame->followRun(generate_->run());
    setCurrentTab(initialTab);
    // Connected last because QTabBar already emits currentChanged when its first tab is added, and
    // at that point stack_ was not yet set.
    connect(tabBar_, &QTabBar::currentChanged, this, [this](int index) { setCurrentTab(index); });
}

int ImageQRCodePage::currentTab() const
{
    return stack_->currentIndex();
}

void ImageQRCodePage::setCurrentTab(int index)
{
    const int tab = std::clamp(index, 0, 1);
    stack_->setCurrentIndex(tab);
    // Setting the bar's index emits currentChanged and enters this method again; by then both
    // indexes agree, so the second pass changes nothing. An index of 5 ends up as 1, and -1 as 0.
    if (tabBar_->currentIndex() != tab) {
        tabBar_->setCurrentIndex(tab);
    }
}

}  // namespace tolvane
