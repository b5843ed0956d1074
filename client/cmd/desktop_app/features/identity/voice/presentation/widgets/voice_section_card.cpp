/*
 * Holds the building blocks of the voice and guest screens: padded section cards, text, an error
 * panel, template rows and guest rows. The widgets are built from the data passed in and don't
 * follow later changes, so numbers, counts and enabled buttons are right only until that data
 * changes. Deleting a template is the one action carried out here: a click launches a coroutine
 * that asks for confirmation, calls the controller and reports success. A guest row leaves its
 * action to the caller.
 */
#include "features/identity/voice/presentation/widgets/voice_section_card.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "features/identity/voice/state/voice_identity_page_controller.h"

#include "core/settings_rows/settings_section_builder.h"
#include "core/settings_rows/settings_tile.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace gs = brivanta::facade::identity::guest;
namespace sp = brivanta::facade::speech;

namespace {

QWidget* padded(QWidget* content)
{
    auto* box = new QWidget;
    auto* column = columnLayout(box, {16, 8, 16, 8});
    column->addWidget(content);
    return box;
}

} // namespace

// Lower-cases letters and digits and turns everything else into an underscore, one for one:
// "Guest-12:A" becomes "guest_12_a". Different ids can give the same slug, as "a-b" and "a_b" do,
// so it names widgets and can't be turned back into an id.
QString voiceSlug(const std::string& id)
{
    QString out;
    for (const QChar c : QString::fromStdString(id)) {
        out += c.isLetterOrNumber() ? c.toLower() : QChar('_');
    }
    return out;
}

QWidget* voiceSectionCard(const QString& title, const QString& glyph, QList<QWidget*> rows, QWidget* action)
{
    // The trailing underscore keeps this list from hiding the function padded(), which the loop
    // calls.
    QList<QWidget*> padded_;
    for (QWidget* row : rows) {
        padded_ << padded(row);
    }
    if (action) {
        auto* box = new QWidget;
        auto* line = rowLayout(box, {16, 8, 16, 12});
        line->addWidget(action);
        // The stretch takes up the spare width, so the action keeps its own size at the start of
        // the row.
        line->addStretch();
        padded_ << box;
    }
    return SettingsSectionBuilder::buildSection(padded_, glyph, title);
}

QLabel* voiceBodyText(const QString& text, const QString& key)
{
    return themedLabel(text, styleLook(&TextTheme::bodyMedium, onSurface()), key);
}

QWidget* voiceErrorSummary(const QString& message)
{
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("voice_error_summary"));
    const auto& colors = themeOf(card).colorScheme;
    // The object name in the selector limits the background and the rounded corners to the frame;
    // without it the label inside would take them too.
    card->setStyleSheet(QStringLiteral("#voice_error_summary { background: %1; border-radius: 12px; }")
                            .arg(colors.errorContainer.name()));
    auto* line = rowLayout(card, {16, 12, 16, 12});
    QLabel* text = themedLabel(message, styleLook(&TextTheme::bodyMedium,
        [](const ThemeData& theme) { return theme.colorScheme.onErrorContainer; }));
    line->addWidget(text, 1);
    card->setAccessibleName(message);
    return card;
}

// Rows are numbered by their place in `templates`, so the numbers shift when an earlier template
// is deleted and the list is rebuilt. `container` is kept by reference in the click handlers and
// must outlive the rows.
QWidget* voiceTemplateList(QWidget* host, ProviderContainer& container, VoiceIdentityPageController& page,
    const std::vector<sp::VoiceTemplateRecord>& templates, bool mutating)
{
    auto* list = new QWidget;
    auto* column = columnLayout(list, {0, 0, 0, 0});
    const int count = int(templates.size());
    QPointer<QWidget> owner(host);
    // The holder that listed the templates; it goes with its scope, so a deletion confirmed after
    // the scope changed finds it gone (or no longer current) and sends nothing.
    QPointer<VoiceIdentityPageController> controller(&page);
    for (int i = 0; i < count; ++i) {
        // Copied, because the click handler needs the record long after the caller's vector may be
        // gone.
        const sp::VoiceTemplateRecord record = templates[size_t(i)];
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("voice_template_") + voiceSlug(record.template_id()));
        row->setAccessibleName(t("settings.voice_guest.template.semantics", nullptr,
            {{QStringLiteral("index"), i + 1}, {QStringLiteral("count"), count}}));
        auto* line = rowLayout(row, {0, 0, 0, 0});
        line->addWidget(glyphLabel(QStringLiteral("graphic_eq"), 20, onSurfaceVariant()));
        line->addWidget(themedLabel(t("settings.voice_guest.template.title", nullptr, {{QStringLiteral("index"), i + 1}}),
                            styleLook(&TextTheme::bodyLarge, onSurface())),
            1);
        QToolButton* remove = appIconButton(IconButtonVariant::standard, QStringLiteral("delete"),
            t("settings.voice_guest.template.delete"),
            QStringLiteral("voice_template_delete_") + voiceSlug(record.template_id()));
        // While another change is running, no row offers a deletion.
        remove->setEnabled(!mutating);
        // True only for a list of one; the confirmation then adds a second line about removing the
        // last template.
        const bool last = count == 1;
        QObject::connect(remove, &QToolButton::clicked, remove, [owner, &container, controller, record, last] {
            // The state is passed as parameters rather than captured, since the coroutine outlives
            // both this lambda and the click that launched it.
            auto run = [](QPointer<QWidget> owner, ProviderContainer& container,
                           QPointer<VoiceIdentityPageController> controller, sp::VoiceTemplateRecord record,
                           bool last) -> QCoro::Task<void> {
                // Any subject other than a guest gets the owner's wording.
                QString message = record.subject() == sp::VOICE_IDENTITY_SUBJECT_KIND_GUEST
                    ? t("settings.voice_guest.template.delete.guest")
                    : t("settings.voice_guest.template.delete.owner");
                if (last) {
                    // One text of translated parts, so a language switch sets both again.
                    message = t("settings.voice_guest.template.delete.with_last", "{message}\n{last}",
                        {{QStringLiteral("message"), message},
                            {QStringLiteral("last"), t("settings.voice_guest.template.delete.last")}});
                }
                DangerOptions options;
                options.confirmLabel = t("settings.voice_guest.template.delete.action");
                auto asking = AppDialog::confirmDanger(
                    owner, t("settings.voice_guest.template.delete.title"), message, options);
                const std::optional<bool> answer = co_await asking;
                // The confirmation can stay open for a long time, so the host and the controller
                // are tested again after it. A dismissed dialog gives an empty answer, which
                // counts as a refusal.
                if (!owner || !controller || answer != true) {
                    co_return;
                }
                bool deleted = false;
                try {
                    auto deleting = controller->deleteTemplate(record);
                    deleted = co_await deleting;
                } catch (...) {
                    co_return;  // the page's error summary shows it
                }
                // The host may have gone during the deletion, so it is checked once more before
                // `container` is used. A result of false shows no message here.
                if (deleted && owner) {
                    container.read(appFeedbackProvider).success(t("settings.voice_guest.template.deleted"));
                }
            };
            launchGuarded(run(owner, container, controller, record, last));
        });
        line->addWidget(remove);
        column->addWidget(row);
    }
    return list;
}

// Counts the guest's templates by comparing ids over the whole list: with records for g1, g1 and
// g2, the row of g1 shows 2. The knowledge count is the number of grants in the guest itself.
QWidget* voiceGuestRow(const gs::ProfileGuest& guest, const std::vector<sp::VoiceTemplateRecord>& templates,
    std::function<void()> open)
{
    const bool active = guest.status() == gs::GUEST_STATUS_ACTIVE;
    int templateCount = 0;
    for (const auto& record : templates) {
        templateCount += record.guest_id() == guest.guest_id() ? 1 : 0;
    }
    // Every status other than active is shown as revoked, with the person_off glyph.
    const QString status = active ? t("settings.voice_guest.guest.active") : t("settings.voice_guest.guest.revoked");
    const TrArgs counts{{QStringLiteral("templates"), templateCount}, {QStringLiteral("knowledge"), guest.grants_size()}};
    QStringList lines;
    const QString remark = QString::fromStdString(guest.remark());
    // A remark of blanks alone would leave an empty line above the status, so it is left out; any
    // other remark is shown untrimmed.
    if (!remark.trimmed().isEmpty()) {
        lines << remark;
    }
    lines << status << t("settings.voice_guest.guest.summary", nullptr, counts);
    auto* row = new SettingsTile(settingsGlyph(active ? QStringLiteral("person") : QStringLiteral("person_off"),
                                     onSurfaceVariant()),
        QString::fromStdString(guest.display_name()), joinedParts(lines, QStringLiteral("\n")), settingsChevron(), std::move(open),
        QStringLiteral("voice_guest_") + voiceSlug(guest.guest_id()));
    // The spoken label needs the name and status besides the two counts, so it extends a copy of
    // the arguments used for the visible summary.
    TrArgs label = counts;
    label << QPair<QString, QVariant>(QStringLiteral("name"), QString::fromStdString(guest.display_name()))
          << QPair<QString, QVariant>(QStringLiteral("status"), status);
    row->setAccessibleName(t("settings.voice_guest.guest.semantics", nullptr, label));
    return row;
}

} // namespace tolvane
