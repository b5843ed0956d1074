/*
 * Builds the whole card in the constructor from one account message: a header row, a revision
 * line, the operation chips, then rows for scopes and origins. Nothing of the message is kept and
 * there is no update method, so an account that changed needs a new card. ConnectorLabels supplies
 * the words for the enumeration numbers, and the file-local helpers shape words and glyphs into
 * chips, section titles and rows.
 */
#include "features/connector_settings/connector_capability_card.h"

#include "features/connector_settings/connector_labels.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

constexpr double kGlyphSize = 22;
constexpr double kSmallGlyph = 16;

// A small outlined chip: an optional glyph and a label.
class Chip : public QWidget {
public:
    Chip(const QString& glyph, const QString& words)
    {
        auto* row = rowLayout(this, {8, 3, 10, 3}, 4);
        // Without a glyph no icon label is added, so the header's state chip starts directly with
        // its words.
        if (!glyph.isEmpty())
            row->addWidget(glyphLabel(glyph, kSmallGlyph, onSurfaceVariant()));
        row->addWidget(themedLabel(words, styleLook(&TextTheme::labelMedium, onSurface())));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The colours are read on each paint and not stored, so a repaint is enough to show
        // another theme.
        const ColorScheme& colors = themeOf(this).colorScheme;
        // The box is inset by half a pixel on each side: a 100 by 24 chip gets one from 0.5 to
        // 99.5 across and 0.5 to 23.5 down. A 1-pixel line centred on that edge stays inside the
        // widget and covers whole pixels.
        paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, colors.surfaceContainerHigh,
            BorderSide{colors.outlineVariant, 1});
    }
};

QLabel* sectionTitle(const QString& words)
{
    return themedLabel(words, styleLook(&TextTheme::labelLarge, onSurfaceVariant()));
}

// The row is made without a parent; the caller's addWidget() hands it over to the card.
QWidget* denseRow(const QString& glyph, const QString& title, const QString& subtitle)
{
    auto* box = new QWidget;
    auto* row = rowLayout(box, {0, 2, 0, 2});
    row->addWidget(glyphLabel(glyph, kSmallGlyph + 2, onSurfaceVariant()), 0, Qt::AlignTop);
    auto* texts = columnLayout(0);
    texts->addWidget(themedLabel(title, styleLook(&TextTheme::bodyMedium, onSurface())));
    // An empty subtitle adds no label, which keeps the browser origin rows one line high.
    if (!subtitle.isEmpty())
        texts->addWidget(themedLabel(subtitle, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    row->addLayout(texts, 1);
    return box;
}

} // namespace

ConnectorCapabilityCard::ConnectorCapabilityCard(const llm::ConnectorAccountCapability& account, QWidget* parent)
    : ConnectorCard(parent)
{
    const QString integrationId = QString::fromStdString(account.integration_id());
    // The integration id in the object name tells the cards of one page apart.
    setObjectName(QStringLiteral("connector-account-") + integrationId);
    auto* column = columnLayout(this, {0, 0, 0, 0}, 8);

    auto* header = rowLayout(kInset);
    header->addWidget(glyphLabel(ConnectorLabels::kindIcon(account.kind()), kGlyphSize, onSurfaceVariant(),
        QStringLiteral("connector_kind_icon")));
    auto* texts = columnLayout(2);
    const QString label = QString::fromStdString(account.display_label());
    // An account without a display label is titled by its id, which the subtitle then repeats
    // after the kind.
    texts->addWidget(themedLabel(label.isEmpty() ? integrationId : label, styleLook(&TextTheme::titleSmall, onSurface()),
        QStringLiteral("connector_account_title")));
    texts->addWidget(themedLabel(joinedParts({ConnectorLabels::kindLabel(account.kind()), integrationId}, QStringLiteral(" · ")),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("connector_account_subtitle")));
    header->addLayout(texts, 1);
    header->addWidget(new Chip(QString(), ConnectorLabels::stateLabel(account.state())), 0, Qt::AlignVCenter);
    column->addLayout(header);

    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("connector.account_revision"), std::nullopt,
                                      {{QStringLiteral("revision"), QString::number(account.account_revision())}}),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));

    column->addWidget(sectionTitle(tolvane::tr(QStringLiteral("connector.operations"))));
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(6, 6, chips);
    for (const llm::ConnectorOperationCapability& operation : account.operations()) {
        // The glyph and the words come from separate fields: the glyph says whether each action
        // needs its own approval, the words name the operation and the profile's decision on it.
        flow->addWidget(new Chip(operation.requires_per_action_approval() ? QStringLiteral("approval")
                                                                         : QStringLiteral("policy"),
            joinedParts({ConnectorLabels::operationLabel(operation.operation()),
                         ConnectorLabels::decisionLabel(operation.decision())},
                        QStringLiteral(" · "))));
    }
    column->addWidget(chips);

    // The heading is added together with its rows, so an account without scopes shows no empty
    // section.
    if (!account.resource_scopes().empty()) {
        column->addWidget(sectionTitle(tolvane::tr(QStringLiteral("connector.resource_scopes"))));
        for (const llm::ConnectorResourceScope& scope : account.resource_scopes()) {
            const QString id = QString::fromStdString(scope.resource_id());
            const QString name = QString::fromStdString(scope.display_label());
            // The id stays visible as the subtitle even when the scope has a name; without a name
            // it fills both lines.
            column->addWidget(denseRow(QStringLiteral("folder"), name.isEmpty() ? id : name, id));
        }
    }
    if (!account.browser_origins().empty()) {
        column->addWidget(sectionTitle(tolvane::tr(QStringLiteral("connector.browser_origins"))));
        for (const llm::BrowserOriginScope& origin : account.browser_origins())
            column->addWidget(denseRow(QStringLiteral("language"), QString::fromStdString(origin.origin()), QString()));
    }
}

} // namespace tolvane
