/*
 * Shows one body at a time for the live peer list: a notice, a shimmer, a not-found view or the
 * directory of rows. The constructor builds all the parts once and binds them to the rendered()
 * signal, so later updates change the state they read and build no views anew, apart from the
 * directory's rows. Each render() picks a face from the inputs, stores its own copies of the data,
 * brings the rows in line, and emits rendered() last. What the user does leaves as signals;
 * nothing here loads, retries or filters peers itself.
 */
#include "features/lan_share/presentation/peers/peer_list_section.h"

#include "core/i18n/tr_literal.h"
#include "core/router/leave_guard.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/theme/color_lerp.h"
#include "features/lan_share/presentation/peers/lan_peer_texts.h"
#include "features/lan_share/presentation/peers/lan_peers_layout.h"
#include "features/lan_share/presentation/peers/peer_directory_tile.h"

#include "core/services/public_error_message.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/feedback/empty_state.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/feedback/shimmer.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/search_lens.h"

#include <QHBoxLayout>

#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Below this width the filter bar is always stacked and the directory rows are drawn compact.
constexpr int kCompactWidth = 600;

// Builds one entry of the summary: the lead widget, which the chip's row takes over, and a label
// whose text is worked out again through follow. The label stays on one line and the chip stops at
// 240 px, so a long translation cannot push the other chips far apart.
QWidget* summaryChip(const Follow& follow, QWidget* lead, std::function<QString()> text, ColorFn color)
{
    auto* chip = new QWidget;
    auto* row = rowLayout(chip, {0, 0, 0, 0}, 6);
    row->addWidget(lead);
    QLabel* label = themedLabel(QString(), styleLook(&TextTheme::labelMedium, color));
    label->setWordWrap(false);
    bindText(label, follow, std::move(text));
    row->addWidget(label);
    chip->setMaximumWidth(240);
    return chip;
}

QWidget* dot(ColorFn color)
{
    auto* box = new TintedBox([color](const ThemeData& t) { return TintedBox::Look{color(t), {}, 4}; });
    box->setFixedSize(8, 8);
    return box;
}

} // namespace

PeerListSection::PeerListSection(QWidget* parent) : QWidget(parent), column_(new QVBoxLayout(this))
{
    // The order below matters: the filter widgets must all exist before layoutFilterBar() places
    // them, and directory() must run here because it creates the row layout and the keyed tiles
    // that render() uses.
    setObjectName(QStringLiteral("lan_peer_list_section"));
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    const LanPeerTexts texts = LanPeerTexts::lookUp();

    filterBar_ = new TintedBox([](const ThemeData& t) { return TintedBox::Look{t.colorScheme.surface, {}, 0}; });
    filterBar_->setObjectName(QStringLiteral("lan_peer_filter_bar"));
    filterGlyph_ = glyphLabel(QStringLiteral("hub"), 18, onSurfaceVariant());
    filterTitle_ = themedLabel(QString(), styleLook(&TextTheme::labelLarge, onSurface(), 1.0, QFont::DemiBold));
    filterCount_ = themedLabel(QString(), styleLook(&TextTheme::labelSmall, onSurfaceVariant()), QStringLiteral("lan_peer_filter_count"));
    filter_ = new QLineEdit;
    filter_->setObjectName(QStringLiteral("lan_peer_local_search"));
    filter_->setPlaceholderText(texts.searchNode);
    filter_->setAccessibleName(texts.searchNode);
    markLeavingLosesNothing(filter_);
    applyInputLook(filter_);
    addSearchLens(filter_, 16);
    filterClear_ = appIconButton(IconButtonVariant::standard, QStringLiteral("clear"), texts.clearLabel,
        QStringLiteral("lan_peer_local_search_clear"));
    // An empty field sends no textChanged at the start, so the clear button is hidden by hand
    // once; after that the handler below keeps it in step with the text.
    filterClear_->hide();
    // Runs for typed text and for text set by code alike. The clear button follows both, but
    // filterChanged goes out only when settingFilter_ is down, so clearFilterField() does not
    // report back to its caller.
    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        filterClear_->setVisible(!text.isEmpty());
        if (!settingFilter_)
            emit filterChanged(text);
    });
    // This clear leaves settingFilter_ down, so unlike clearFilterField() it is reported as a
    // filterChanged with empty text.
    connect(filterClear_, &QToolButton::clicked, this, [this] { filter_->clear(); });
    layoutFilterBar();
    const Follow shown(this, &PeerListSection::rendered);
    // paged() compares the face with pagesLoading by order in the enum, so the bar shows for
    // pagesLoading, pagesFailed, notFound and listed. A face added to the enum must go on the
    // right side of that mark. The bar stays for notFound, where the user needs it to change the
    // words that matched nothing.
    bindShown(filterBar_, shown, [this] { return paged(); });
    bindText(filterTitle_, shown, [this] { return lanPeerViewLabel(view_); });
    // Items loaded against total_: 5 loaded rows with a total of 12 read "5/12".
    bindText(filterCount_, shown, [this] { return QStringLiteral("%1/%2").arg(merged_.items.size()).arg(total_); });
    column_->addWidget(filterBar_);

    // The four bodies share the column with the same stretch, and their conditions exclude one
    // another: four faces give a notice, two the shimmer, one not-found and one the directory.
    // Hidden widgets take no room in a Qt layout, so the one shown fills the space. A new face
    // needs a body here, or the middle of the section stays blank.
    column_->addWidget(noticeView(), 1);
    auto* shimmer = new ShimmerLoading(new ShimmerCardTile(120));
    bindShown(shimmer, shown, [this] { return face_ == Face::loading || face_ == Face::pagesLoading; });
    column_->addWidget(shimmer, 1);
    auto* notFound = EmptyState::search(texts.notFound, t("lan.not_found_hint", "请尝试其他关键词"));
    bindShown(notFound, shown, [this] { return face_ == Face::notFound; });
    column_->addWidget(notFound, 1);
    column_->addWidget(directory(), 1);
    column_->addWidget(summary());
}

// Defined here because the header only forward-declares PeerDirectoryTile, and destroying the
// keyed tiles may need the complete type.
PeerListSection::~PeerListSection() = default;

// Lays the same widgets out again for the present width, as one row or as title over field. It
// runs on each resize, so it may only move widgets and never create them.
void PeerListSection::layoutFilterBar()
{
    // A widget that already has a layout does not accept another, so the old one goes first; its
    // widgets are kept for the new one.
    dropLayout(filterBar_, LayoutWidgets::keep);
    // 24 is the bar's left and right margins of 12 each, set on the outer layout below.
    const double available = width() - 24;
    const double fieldWidth = localFilterFieldWidth(available);
    // One row needs both the 600 px minimum and 360 px left beside the field for the title and
    // count. With a field 280 wide, available must reach 640, which is a section of 664 px; at 663
    // the bar stacks.
    const bool oneRow = width() >= kCompactWidth && available >= fieldWidth + 360;
    auto* title = rowLayout(8);
    title->addWidget(filterGlyph_);
    title->addWidget(filterTitle_, 1);
    title->addWidget(filterCount_);
    auto* field = rowLayout(0);
    field->addWidget(filter_, 1);
    field->addWidget(filterClear_);
    QBoxLayout* outer = oneRow ? static_cast<QBoxLayout*>(new QHBoxLayout(filterBar_)) : new QVBoxLayout(filterBar_);
    outer->setContentsMargins(12, 6, 12, 6);
    outer->setSpacing(oneRow ? 12 : 6);
    outer->addLayout(title, 1);
    outer->addLayout(field);
    filter_->setFixedHeight(34);
    // A fixed width sets the minimum and the maximum together, so going back to the stacked form
    // has to release both, or the field would keep the width it had in one row.
    if (oneRow)
        filter_->setFixedWidth(int(fieldWidth));
    else
        filter_->setMaximumWidth(QWIDGETSIZE_MAX), filter_->setMinimumWidth(0);
}

void PeerListSection::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutFilterBar();
}

// Empties the field without a filterChanged. QLineEdit sends textChanged inside clear(), so the
// flag has to be up before the call and down right after it; left up, it would silence the user's
// own typing.
void PeerListSection::clearFilterField()
{
    settingFilter_ = true;
    filter_->clear();
    settingFilter_ = false;
}

// Tests run from the widest condition to the narrowest and the first match wins, so their order is
// the priority. Unless the config says the channel is off, inputs.peers is dereferenced and must
// not be null; config and merged may be null.
PeerListSection::Face PeerListSection::faceOf(const Inputs& inputs) const
{
    const LanGlobalConfig* config = inputs.config ? inputs.config->valueOrNull() : nullptr;
    // Only a loaded config that says disabled counts as off. A config still loading or failed
    // gives a null pointer here, and the peers decide instead.
    if (config && !config->enabled) {
        return Face::channelOff;
    }
    const AsyncValue<QList<LanPeerInfo>>& peers = *inputs.peers;
    // Loading hides the body only while there is no value yet, so a reload of a list already held
    // keeps it on screen.
    if (!peers.hasValue() && peers.isLoading()) {
        return Face::loading;
    }
    // An error wins even when an older value is still held. Testing it before value() is read
    // below also keeps a failed list from being taken for an empty one.
    if (peers.hasError()) {
        return Face::failed;
    }
    if (peers.value().isEmpty() || !inputs.merged) {
        return Face::empty;
    }
    const PeerPagedResult& merged = *inputs.merged;
    if (merged.isInitialLoading) {
        return Face::pagesLoading;
    }
    // An initial error takes the body only when there are no items; with rows in hand they stay
    // listed.
    if (merged.initialError && merged.items.isEmpty()) {
        return Face::pagesFailed;
    }
    return merged.items.isEmpty() ? Face::notFound : Face::listed;
}

// Worked out afresh at each call from face_ and the stored copies, so the several bindings of
// noticeView() agree within one render. The peers_ read for a failed list is set there, since
// faceOf() reaches that face only through non-null peers.
PeerListSection::Notice PeerListSection::notice() const
{
    const LanPeerTexts texts = LanPeerTexts::lookUp();
    switch (face_) {
    case Face::channelOff:
        // No button text here, which hides the button: the channel is turned on by the switch the
        // hint points to, and a refresh would not help.
        return {QStringLiteral("portable_wifi_off"), t("lan.channel_not_enabled", "LAN 通道未开启"), t("lan.channel_enable_hint", "请先开启顶部的 LAN 通道开关"), {}, false};
    case Face::failed:
        return {QStringLiteral("error_outline"), t("lan.load_peers_failed", "加载节点列表失败"), publicErrorMessage(peers_->error()), t("lan.retry", "重试"), true};
    case Face::empty:
        return {QStringLiteral("devices"), t("lan.channel_empty", "未发现 LAN 节点"), t("lan.channel_empty_hint", "请确保目标设备已开启 LAN 通道并连接同一网络"),
            t("lan.refresh", "刷新"), false};
    case Face::pagesFailed:
        return {QStringLiteral("error_outline"), texts.loadNodesFailed, publicErrorMessage(merged_.initialError), texts.retryLabel, true};
    default:
        // The empty glyph of this result is what noticeView() takes as "no notice", so every real
        // notice must name a glyph.
        return {};
    }
}

// The notice of a channel off, a list that failed or came empty, and pages that failed.
QWidget* PeerListSection::noticeView()
{
    const Follow shown(this, &PeerListSection::rendered);
    const auto showing = [this] { return !notice().glyph.isEmpty(); };
    const auto error = [this] { return notice().error; };
    auto* scroll = framelessScrollArea();
    scroll->setObjectName(QStringLiteral("lan_peer_notice"));
    bindShown(scroll, shown, showing);
    auto* box = new QWidget;
    auto* column = columnLayout(box, {16, 16, 16, 16}, 8);
    column->addStretch();
    // Asks error() each time a colour is wanted, so one function serves both kinds of notice.
    const ColorFn tint = [error](const ThemeData& t) { return error() ? t.colorScheme.error : semanticColorsOf(t).textTertiary; };
    // An error's glyph is the smaller.
    for (const bool erring : {true, false}) {
        // Both sizes are built and one is shown: 48 px when error() holds, 64 px otherwise. The
        // icon named here is a placeholder until the binding below sets the notice's own.
        QLabel* glyph = glyphLabel(QStringLiteral("error_outline"), erring ? 48 : 64, tint);
        bindValue(glyph, shown, [this] { return notice().glyph; }, [tint](QLabel* label, const QString& name) {
            // When the notice goes away its name turns empty; the label then keeps its last glyph,
            // unseen inside the hidden scroll area.
            if (!name.isEmpty()) {
                setLabelGlyph(label, name, tint);
            }
        });
        bindShown(glyph, shown, [error, erring] { return error() == erring; });
        column->addWidget(glyph, 0, Qt::AlignHCenter);
    }
    const TextLookFn headingLook = sizeLook(16, QFont::Medium, [error, tint](const ThemeData& t) { return error() ? tint(t) : onSurface()(t); });
    QLabel* heading = themedLabel(QString(), headingLook, QStringLiteral("lan_peer_notice_title"));
    heading->setAlignment(Qt::AlignCenter);
    bindText(heading, shown, [this] { return notice().title; });
    // The heading's colour hangs on error() as well as on the theme. Setting the same look again
    // when error() changes makes the label take the new colour without waiting for a theme change.
    bindValue(heading, shown, error, [headingLook](QLabel* label, bool) { setThemedLook(label, headingLook); });
    column->addWidget(heading);
    QLabel* text = themedLabel(QString(), sizeLook(13, QFont::Normal, onSurfaceVariant()), QStringLiteral("lan_peer_notice_message"));
    text->setAlignment(Qt::AlignCenter);
    bindText(text, shown, [this] { return notice().message; });
    column->addWidget(text);
    QPushButton* button = appButton(ButtonVariant::filled, QString(), QStringLiteral("lan_peer_notice_action"));
    setButtonGlyph(button, QStringLiteral("refresh"));
    bindText(button, shown, [this] { return notice().button; });
    bindShown(button, shown, [this] { return !notice().button.isEmpty(); });
    // Pages that failed are loaded again; any other notice asks for the list anew.
    connect(button, &QPushButton::clicked, this, [this] {
        if (face_ == Face::pagesFailed) {
            emit retryPagesRequested();
        } else {
            emit refreshRequested();
        }
    });
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch();
    scroll->setWidget(box);
    return scroll;
}

// Takes the page's present state. All members are set before rendered() goes out, because the
// bound parts read them from within that signal.
void PeerListSection::render(const Inputs& inputs)
{
    face_ = faceOf(inputs);
    // The inputs are pointers of the caller, while the bindings read the data later, for instance
    // when a text is made again; hence copies. Without merged pages an empty result stands in.
    peers_ = inputs.peers ? std::optional(*inputs.peers) : std::nullopt;
    merged_ = inputs.merged ? *inputs.merged : PeerPagedResult{};
    view_ = inputs.view;
    // The server-side total if the pages give one, else the size of the live list, else 0. With no
    // totalCount, 12 live peers and 5 matching items, the total is 12 and the bar reads "5/12".
    total_ = merged_.totalCount.value_or(peers_ && peers_->hasValue() ? int(peers_->value().size()) : 0);
    // The rows are touched only when they are to be seen. Under any other face the earlier tiles
    // stay as they were, hidden with the directory, and are brought up to date at the next listed
    // render.
    if (face_ == Face::listed) {
        const bool compact = width() < kCompactWidth;
        const LanPeerPrimaryAction primary = view_ == LanPeerView::fileSharing ? LanPeerPrimaryAction::browse : LanPeerPrimaryAction::info;
        // Tiles are matched by peer id, so a peer that stays keeps its widget. The loop below
        // pairs tiles and items by index and relies on both lists having the same order.
        const QList<PeerDirectoryTile*>& tiles = tiles_->sync(merged_.items);
        placeInOrder(rows_, tiles);
        for (int i = 0; i < tiles.size(); ++i) {
            const LanPeerListItem& item = merged_.items.at(i);
            // Each tile is set at each listed render, not just the new ones: view and width can
            // change while the record does not, and the keyed set is given no update function of
            // its own.
            tiles.at(i)->show({.item = item, .subtitle = lanServiceCapabilitiesText(item.peer), .showSpaceState = view_ != LanPeerView::all,
                .primary = primary, .compact = compact});
        }
    }
    emit rendered();
}

QWidget* PeerListSection::directory()
{
    const Follow shown(this, &PeerListSection::rendered);
    auto* scroll = framelessScrollArea();
    scroll->setObjectName(QStringLiteral("lan_peer_directory"));
    // The rows scroll: they claim no height of their own, so the page's header keeps the room
    // its panels need and the rows take what is left.
    scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    bindShown(scroll, shown, [this] { return face_ == Face::listed; });
    auto* content = new QWidget;
    auto* list = columnLayout(content, {12, 12, 12, 8}, 0);
    auto* panel = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surface, {t.colorScheme.outlineVariant, 1}, 12};
    });
    rows_ = columnLayout(panel, {0, 4, 0, 4}, 0);
    tiles_ = std::make_unique<KeyedWidgets<LanPeerListItem, PeerDirectoryTile>>(KeyedWidgets<LanPeerListItem, PeerDirectoryTile>::Parts{
        .keyOf = [](const LanPeerListItem& item) { return item.peer.peerId; },
        .make = [this](const LanPeerListItem& item) {
            auto* tile = new PeerDirectoryTile({.item = item});
            // The tile's peer is read when it is told: a row set to a later record tells that one.
            connect(tile, &PeerDirectoryTile::browseRequested, this, [this, tile] { emit browseRequested(tile->peer()); });
            connect(tile, &PeerDirectoryTile::infoRequested, this, [this, tile] { emit infoRequested(tile->peer()); });
            connect(tile, &PeerDirectoryTile::menuChosen, this, [this, tile](const QString& key) { emit actionRequested(tile->peer(), key); });
            return tile;
        },
        .update = {}});
    list->addWidget(panel);
    const LanPeerTexts texts = LanPeerTexts::lookUp();
    // The 8 px gap above the button belongs to this box, so it disappears with the button when
    // there is no further page.
    auto* moreBox = new QWidget;
    auto* moreRow = columnLayout(moreBox, {0, 8, 0, 0}, 0);
    QPushButton* more = appButton(ButtonVariant::outlined, QString(), QStringLiteral("lan_peer_load_more"));
    // With 20 rows of 57 the text ends in 20/57. When the pages give no total, the number of rows
    // stands for it and it ends in 20/20; total_ is not used here.
    bindText(more, shown, [this] {
        const int listed = int(merged_.items.size());
        return merged_.isLoadingMore ? LanPeerTexts::lookUp().loading
                                     : t("lan.load_more", "加载更多（{shown}/{total}）",
                                           {{QStringLiteral("shown"), QString::number(listed)},
                                               {QStringLiteral("total"), QString::number(merged_.totalCount.value_or(listed))}});
    });
    // Disabled while a page is loading, so a second click cannot ask for the same page again.
    bindEnabled(more, shown, [this] { return !merged_.isLoadingMore; });
    bindValue(more, shown, [this] { return merged_.isLoadingMore; }, [](QPushButton* button, bool loading) {
        setButtonGlyph(button, loading ? QStringLiteral("hourglass_empty") : QStringLiteral("expand_more"));
    });
    connect(more, &QPushButton::clicked, this, &PeerListSection::loadMoreRequested);
    moreRow->addWidget(more);
    // An empty token marks the last page; the button is offered only while there is a token to go
    // on from.
    bindShown(moreBox, shown, [this] { return !merged_.nextPageToken.isEmpty(); });
    list->addWidget(moreBox);
    auto* failedBox = new QWidget;
    auto* failedRow = columnLayout(failedBox, {0, 8, 0, 0}, 0);
    auto* bar = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{scaledAlpha(t.colorScheme.errorContainer, 70 / 255.0), {scaledAlpha(t.colorScheme.error, 90 / 255.0), 1}, 8};
    });
    bar->setObjectName(QStringLiteral("lan_peer_load_more_error"));
    auto* row = rowLayout(bar, {10, 6, 6, 6});
    row->addWidget(glyphLabel(QStringLiteral("error_outline"), 16, [](const ThemeData& t) { return t.colorScheme.onErrorContainer; }));
    QLabel* message = themedLabel(QString(), styleLook(&TextTheme::labelSmall, [](const ThemeData& t) { return t.colorScheme.onErrorContainer; }));
    bindText(message, shown, [this] {
        return merged_.loadMoreError
            ? t("lan.load_more_failed", "加载更多失败：{message}", {{QStringLiteral("message"), publicErrorMessage(merged_.loadMoreError)}})
            : QString();
    });
    row->addWidget(message, 1);
    QPushButton* retry = appButton(ButtonVariant::text, texts.retryLabel, QStringLiteral("lan_peer_load_more_retry"));
    retry->setMaximumWidth(120);
    // Asks for the failed page alone, so the rows already listed stay; retryPagesRequested is for
    // a first load that failed.
    connect(retry, &QPushButton::clicked, this, &PeerListSection::retryLastPageRequested);
    row->addWidget(retry);
    failedRow->addWidget(bar);
    bindShown(failedBox, shown, [this] { return bool(merged_.loadMoreError); });
    list->addWidget(failedBox);
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    list->addStretch();
    scroll->setWidget(content);
    return scroll;
}

// The summary of the peers shown, under the list once its pages are asked for.
QWidget* PeerListSection::summary()
{
    const Follow shown(this, &PeerListSection::rendered);
    auto* summary = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surfaceContainerLow, {}, 0};
    });
    summary->setObjectName(QStringLiteral("lan_peer_summary"));
    bindShown(summary, shown, [this] { return paged(); });
    auto* flow = new FlowLayout(12, 4, summary);
    flow->setContentsMargins(16, 8, 16, 8);
    // Online, offline and shared counts are taken over the items loaded so far, not over total_,
    // and they grow as more pages arrive.
    const auto online = [this] {
        return int(std::count_if(merged_.items.cbegin(), merged_.items.cend(), [](const LanPeerListItem& item) { return item.peer.online; }));
    };
    const auto kbs = [this] {
        int count = 0;
        // Adds up the bases peer by peer: peers with 2, 0 and 3 bases give 5. A base listed by two
        // peers counts twice.
        for (const LanPeerListItem& item : merged_.items) {
            count += int(item.peer.knowledgeBases.size());
        }
        return count;
    };
    const ColorFn neutral = [](const ThemeData& t) { return statusVisualOf(t).neutral; };
    flow->addWidget(summaryChip(shown, glyphLabel(QStringLiteral("device_hub"), 16, neutral), [this] {
        // With 20 rows and a total of 20 the chip gives one number; with a total of 57 it gives
        // 20/57, which tells the user that the other chips cover a part.
        const int listed = int(merged_.items.size());
        return total_ == listed
            ? t("lan.peer_count_total", "共 {count} 个节点", {{QStringLiteral("count"), QString::number(listed)}})
            : t("lan.peer_count_displaying", "显示 {shown}/{total} 个节点",
                  {{QStringLiteral("shown"), QString::number(listed)}, {QStringLiteral("total"), QString::number(total_)}});
    }, onSurfaceVariant()));
    flow->addWidget(summaryChip(shown, dot([](const ThemeData& t) { return statusVisualOf(t).success; }), [online] {
        return t("lan.nodes_online", "{count} 在线", {{QStringLiteral("count"), QString::number(online())}});
    }, onSurfaceVariant()));
    // Offline is what online leaves: 20 items with 14 online give 6. The chip is hidden at 0,
    // while the online chip stays even at 0.
    QWidget* offline = summaryChip(shown, dot(neutral), [this, online] {
        return t("lan.nodes_offline", "{count} 离线", {{QStringLiteral("count"), QString::number(int(merged_.items.size()) - online())}});
    }, onSurfaceVariant());
    bindShown(offline, shown, [this, online] { return int(merged_.items.size()) - online() > 0; });
    flow->addWidget(offline);
    const ColorFn info = [](const ThemeData& t) { return statusVisualOf(t).info; };
    QWidget* shared = summaryChip(shown, glyphLabel(QStringLiteral("menu_book"), 16, info), [kbs] {
        return t("lan.shared_kbs", "{count} 个共享知识库", {{QStringLiteral("count"), QString::number(kbs())}});
    }, info);
    bindShown(shared, shown, [kbs] { return kbs() > 0; });
    flow->addWidget(shared);
    return summary;
}

} // namespace tolvane
