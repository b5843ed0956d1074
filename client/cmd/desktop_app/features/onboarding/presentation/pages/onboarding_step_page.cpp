/*
 * Builds the explanatory onboarding pages: an emblem, a heading, a centred text and two grids of
 * cards, preconditions above highlights. The two build functions supply the texts and glyphs, and
 * OnboardingStepPage turns them into cards once. After that a resize moves the same cards between
 * columns through placeCards() and fillGrid(), without making new ones. The number of highlights
 * influences the layout, so adding or removing a card can change the columns.
 */
#include "features/onboarding/presentation/pages/onboarding_step_page.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr_literal.h"
#include "core/layout/app_layout_constraints.h"
#include "core/theme/app_icons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "features/storage_setup/presentation/widgets/centred_scroll_column.h"
#include "features/storage_setup/presentation/widgets/storage_setup_message_panel.h"

#include "core/theme/theme_style_sheet.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Covers a scheme that leaves the container colours unset; an invalid colour would otherwise reach
// the painter.
QColor orFallback(const QColor& colour, const QColor& fallback)
{
    return colour.isValid() ? colour : fallback;
}

}  // namespace

// The page's emblem: the icon on a rounded square in the primary container colour, smaller in a
// compact window.
class OnboardingEmblem : public QWidget {
public:
    OnboardingEmblem(QString glyph, QWidget* parent) : QWidget(parent), glyph_(std::move(glyph))
    {
        setObjectName(QStringLiteral("onboarding_emblem"));
        setCompact(false);
    }
    // Side and icon shrink together, from 88 and 44 to 72 and 36, so the icon stays half the side.
    // The explicit update() repaints the emblem at the new icon size.
    void setCompact(bool compact)
    {
        compact_ = compact;
        const int side = compact ? kCompactSide : kSide;
        setFixedSize(side, side);
        update();
    }
    bool isCompact() const { return compact_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The scheme is read at each paint, so no colour is stored that could go stale.
        const ColorScheme& scheme = themeOf(this).colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(orFallback(scheme.primaryContainer, scheme.primary));
        // The radius stays 28 at both sizes. Half the compact side is 36, so even there the shape
        // is a rounded square and not a circle.
        painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
        painter.setFont(iconFont(compact_ ? kCompactIcon : kIcon));
        painter.setPen(orFallback(scheme.onPrimaryContainer, scheme.onPrimary));
        // The glyph is a name such as waving_hand, drawn as text; it becomes an icon through the
        // icon font set above, so the font has to be set first.
        painter.drawText(rect(), Qt::AlignCenter, glyph_);
    }

private:
    static constexpr int kSide = 88;
    static constexpr int kCompactSide = 72;
    static constexpr int kIcon = 44;
    static constexpr int kCompactIcon = 36;
    static constexpr double kRadius = 28;

    QString glyph_;
    bool compact_ = false;
};

namespace {

// The card is made without a parent and gets one when fillGrid() places it in a grid that belongs
// to the page. A highlight with an empty key leaves the card without an object name.
QWidget* highlightCard(const OnboardingHighlight& highlight)
{
    auto* card = new QFrame;
    card->setProperty(roleProperty, QStringLiteral("card"));
    if (!highlight.key.isEmpty()) {
        card->setObjectName(highlight.key);
    }
    card->setAccessibleName(highlight.title);
    auto* column = columnLayout(card, {16, 16, 16, 16}, 0);
    column->addWidget(glyphIcon(highlight.glyph, 24, card, schemeColorOf(&ColorScheme::primary)));
    column->addSpacing(12);
    column->addWidget(themedLabel(highlight.title, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600)));
    column->addSpacing(8);
    column->addWidget(themedLabel(highlight.description, styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    // Cards in one row share the height of the tallest, so the stretch keeps the content of a
    // shorter card at its top.
    column->addStretch();
    return card;
}

// Places the cards row by row. With 3 columns, the card at index 4 goes to row 1, column 1.
// `columns` has to be at least 1, as it is the divisor.
void fillGrid(QGridLayout* grid, const QList<QWidget*>& cards, int columns)
{
    while (grid->count() > 0) {
        // Deletes the layout item that takeAt() hands over, not the card it stood for, so the same
        // cards can be added again below.
        delete grid->takeAt(0);
    }
    for (int i = 0; i < cards.size(); ++i) {
        grid->addWidget(cards[i], i / columns, i % columns);
    }
    // Runs over 3 columns, the largest number highlightColumns() returns. Columns no longer in use
    // are set back to 0; otherwise, after a change from 3 to 1, the two empty ones would still
    // take their share of the width.
    for (int c = 0; c < 3; ++c) {
        grid->setColumnStretch(c, c < columns ? 1 : 0);
    }
}

}  // namespace

OnboardingStepPage::OnboardingStepPage(const QString& key, const QString& glyph, const QString& title,
                                       const QString& description, QList<OnboardingHighlight> highlights,
                                       QList<OnboardingHighlight> preconditions, QWidget* parent)
    : QWidget(parent), highlights_(new QGridLayout), preconditions_(new QGridLayout)
{
    setObjectName(key);
    CentredScrollColumn* page = CentredScrollColumn::fill(this, kMaxContentWidth);
    // A page that holds no control is the keyboard's stop to scroll it when it overflows.
    page->setSpokenName(title);
    QVBoxLayout* column = page->column();
    emblem_ = new OnboardingEmblem(glyph, page->content());
    column->addWidget(emblem_, 0, Qt::AlignHCenter);
    column->addSpacing(24);
    QLabel* heading = themedLabel(title, styleLook(&TextTheme::headlineSmall, onSurface(), 1.0, 700));
    heading->setAlignment(Qt::AlignHCenter);
    column->addWidget(heading);
    column->addSpacing(12);
    QLabel* text = themedLabel(description, styleLook(&TextTheme::bodyLarge, onSurfaceVariant()));
    text->setAlignment(Qt::AlignHCenter);
    // At most 680 wide, centred: a wrapping label keeps its height only without an alignment flag.
    auto* textRow = new QHBoxLayout;
    // The label takes the width first, up to its maximum, and the two stretches share the rest: in
    // a row 1000 wide the text gets 680 and each side 160.
    textRow->addStretch();
    text->setMaximumWidth(680);
    textRow->addWidget(text, 1);
    textRow->addStretch();
    column->addLayout(textRow);
    column->addSpacing(32);
    for (const OnboardingHighlight& precondition : preconditions) {
        preconditionCards_.append(highlightCard(precondition));
    }
    for (const OnboardingHighlight& highlight : highlights) {
        highlightCards_.append(highlightCard(highlight));
    }
    for (QGridLayout* grid : {preconditions_, highlights_}) {
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(16);
    }
    // Added even when empty, so the layout owns it (an empty grid takes no room).
    column->addLayout(preconditions_);
    // The gap is added just when there are preconditions, so a page without them does not start
    // its highlights lower.
    if (!preconditionCards_.isEmpty()) {
        column->addSpacing(16);
    }
    column->addLayout(highlights_);
    column->addStretch();
    // This first placement also gives the cards their parent, so it has to follow both addLayout()
    // calls. The columns are chosen again in resizeEvent() from the width without padding.
    placeCards(width());
}

// Four cards go in two rows of two, since three columns would leave one card alone in the second
// row. Five cards give rows of three and two. Below medium width there is a single column.
int OnboardingStepPage::highlightColumns(double width, int highlightCount)
{
    if (!Breakpoints::isMediumOrWider(width)) {
        return 1;
    }
    return highlightCount == 4 ? 2 : 3;
}

// The limit is inclusive: 900 gives two columns, 899 one.
int OnboardingStepPage::preconditionColumns(double width)
{
    return width >= 900 ? 2 : 1;
}

void OnboardingStepPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const double width = event->size().width();
    // The emblem follows the window's width, whereas the cards follow the width of this page.
    emblem_->setCompact(Breakpoints::isCompact(window()->width()));
    // The cards share the width inside the page padding, at most the content width.
    const QMarginsF padding = AppLayoutConstraints::setupPagePadding(width);
    placeCards(qMin(width - padding.left() - padding.right(), double(kMaxContentWidth)));
}

// Called on each resize, but it rebuilds the grids just when a column count changes.
void OnboardingStepPage::placeCards(double width)
{
    // Packs both counts into one number, highlights in the tens and preconditions in the units: 2
    // and 2 give 22, 3 and 1 give 31. Neither count exceeds 3, so two different pairs cannot give
    // the same key.
    const int key = highlightColumns(width, int(highlightCards_.size())) * 10 + preconditionColumns(width);
    if (key == placedFor_) {
        return;
    }
    placedFor_ = key;
    fillGrid(highlights_, highlightCards_, highlightColumns(width, int(highlightCards_.size())));
    fillGrid(preconditions_, preconditionCards_, preconditionColumns(width));
}

OnboardingStepPage* buildWelcomePage(QWidget* parent)
{
    // Name and glyph pass through fromLatin1(), which reads each byte as one character, so they
    // have to stay ASCII. The Chinese texts do not take that way. The name goes into the card's
    // key and is not shown.
    auto task = [](const char* name, const char* glyph, const char* titleKey, const char* title,
                   const char* descriptionKey, const char* description) {
        return OnboardingHighlight{MCPDebugKeys::onboardingWelcomeTask(QString::fromLatin1(name)),
                                   QString::fromLatin1(glyph), t(titleKey, title), t(descriptionKey, description)};
    };
    const QList<OnboardingHighlight> preconditions = {
        task("prepare", "folder_copy", "onboarding.welcome.local_title", "开始前：准备本机空间",
             "onboarding.welcome.local_description",
             "请选择一个长期可用的保存位置。你的资料和搜索辅助文件默认只保存在本机。"),
        task("configure-ai", "vpn_key", "onboarding.welcome.provider_title", "提问前：配置 AI Key",
             "onboarding.welcome.provider_description",
             "在“设置 → AI 模型 → 模型 Provider 管理”中添加服务地址、模型和 API Key。无需鉴权的本地服务可留空 Key。"),
    };
    // The titles carry their own numbers, so the order of the list has to match them. With four
    // entries a wide page shows 1 and 2 above 3 and 4.
    const QList<OnboardingHighlight> tasks = {
        task("import", "file_upload", "onboarding.welcome.import_title", "1. 导入资料",
             "onboarding.welcome.import_description", "创建资料库，然后选择文件或文件夹导入。"),
        task("search", "manage_search", "onboarding.welcome.search_title", "2. 搜索资料",
             "onboarding.welcome.search_description", "用关键词或自然语言搜索，确认能找到需要的原文。"),
        task("ask", "auto_awesome", "onboarding.welcome.ai_title", "3. 向 AI 提问",
             "onboarding.welcome.ai_description", "在 AI 工作台基于资料获得一条完整且带来源的回答。"),
        task("save", "save_alt", "onboarding.welcome.save_title", "4. 保存结果",
             "onboarding.welcome.save_description",
             "把用户可见对话保存为可再次打开的文档，保存成功后才完成首次任务。"),
    };
    return new OnboardingStepPage(
        MCPDebugKeys::onboardingStep(QStringLiteral("welcome")), QStringLiteral("waving_hand"),
        t("onboarding.welcome.title", "四步获得第一次结果"),
        t("onboarding.welcome.description",
          "先准备本机空间，并在提问前配置 AI 服务。首页会引导你导入资料、搜索、基于资料提问并保存结果。"),
        tasks, preconditions, parent);
}

OnboardingStepPage* buildStorageExplanationPage(QWidget* parent)
{
    // These cards have an empty key, so they get no object name and can be told apart by their
    // accessible name, the title.
    auto item = [](const char* glyph, const char* titleKey, const char* title, const char* descriptionKey,
                   const char* description) {
        return OnboardingHighlight{QString(), QString::fromLatin1(glyph), t(titleKey, title),
                                   t(descriptionKey, description)};
    };
    // Five cards give up to three columns; taking one away would leave four and switch the page to
    // two. The last two use text keys outside onboarding.privacy, so a new wording under those
    // keys changes this page too.
    const QList<OnboardingHighlight> highlights = {
        item("storage", "onboarding.privacy.content_title", "保存哪些内容", "onboarding.privacy.content_description",
             "你导入的资料、用于加快搜索和 AI 处理的本地文件，以及账号和应用设置。"),
        item("lock_outline", "onboarding.privacy.control_title", "保持可控", "onboarding.privacy.control_description",
             "即使未开启Quelta共享网络或远端服务，本地功能仍可正常使用。"),
        item("tips_and_updates", "onboarding.privacy.tip_title", "选择建议", "onboarding.privacy.tip_description",
             "优先选择本机磁盘目录，不建议使用临时目录或可随时断开的移动磁盘。"),
        item("mic_none", "privacy.audio.meeting.title", "会议音频授权", "privacy.audio.space.notice",
             "Private space 的音频仅在本机处理；Public space 可使用获授权的局域网（LAN）节点处理。录音文件保存在本地，音频不会上传云端服务。"),
        item("public", "privacy.sharing.public.title", "Public space 共享范围", "privacy.sharing.public.notice",
             "Public space 的内容在您开启共享后，可能被所有人检索到。请确认内容适合公开；音频处理授权不会自动开启内容共享。"),
    };
    return new OnboardingStepPage(MCPDebugKeys::onboardingStep(QStringLiteral("storage_explanation")),
                                  QStringLiteral("verified_user"), t("onboarding.privacy.title", "数据位置由你决定"),
                                  t("onboarding.privacy.description",
                                    "下一步只需要选择一个空间充足、长期可用的目录。稍后仍可在设置中查看存储占用。"),
                                  highlights, {}, parent);
}

}  // namespace tolvane
