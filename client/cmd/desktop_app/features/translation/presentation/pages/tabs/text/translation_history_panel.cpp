#include "features/translation/presentation/pages/tabs/text/translation_history_panel.h"

#include "core/widgets/layout/clear_layout.h"
#include "features/translation/presentation/widgets/tinted_box.h"
#include "features/translation/presentation/widgets/translation_copy.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/text/themed_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

TranslationHistoryPanel::TranslationHistoryPanel(ProviderContainer& scope, std::function<void()> onClear, QWidget* parent)
    : QWidget(parent), scope_(scope), onClear_(std::move(onClear)), layout_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("translation_text_history"));
    layout_->setContentsMargins(12, 8, 12, 8);
    setRecords({});
}

void TranslationHistoryPanel::setRecords(const QList<TranslationRecord>& records)
{
    if (built_ && records == records_) {
        return;
    }
    built_ = true;
    records_ = records;
    clearLayout(layout_);
    if (records.isEmpty()) {
        layout_->addStretch(1);
        layout_->addWidget(glyphLabel(QStringLiteral("history"), 36, onSurfaceVariant()), 0, Qt::AlignHCenter);
        addAlignedText(layout_, themedLabel(tolvane::tr(QStringLiteral("translation.no_history"), QStringLiteral("暂无翻译历史")),
                               styleLook(&TextTheme::bodyMedium, onSurfaceVariant())), Qt::AlignHCenter);
        layout_->addStretch(1);
        return;
    }
    auto* header = new QHBoxLayout;
    header->addWidget(glyphLabel(QStringLiteral("history"), 18, onSurfaceVariant()));
    header->addWidget(themedLabel(tolvane::tr(QStringLiteral("translation.history_count"), QStringLiteral("翻译历史（{count} 条）"),
                                      {{QStringLiteral("count"), records.size()}}),
        styleLook(&TextTheme::titleSmall, onSurface())));
    header->addStretch(1);
    auto* clear = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.clear"), QStringLiteral("清除")),
        QStringLiteral("translation_text_history_clear"));
    setButtonGlyph(clear, QStringLiteral("cleaning_services"));
    connect(clear, &QPushButton::clicked, this, [this] {
        if (onClear_) {
            onClear_();
        }
    });
    header->addWidget(clear);
    layout_->addLayout(header);

    auto* list = new QWidget;
    auto* rows = columnLayout(list, {0, 0, 0, 0}, 0);
    for (int i = 0; i < records.size(); ++i) {
        const TranslationRecord& record = records[i];
        if (i > 0) {
            auto* divider = new QFrame;
            divider->setFrameShape(QFrame::HLine);
            divider->setFrameShadow(QFrame::Plain);
            rows->addWidget(divider);
        }
        auto* row = new QWidget;
        auto* line = rowLayout(row, {0, 4, 0, 4});
        auto* texts = columnLayout(1);
        texts->addWidget(themedElidedLabel(record.sourceText, 1, styleLook(&TextTheme::bodyMedium, onSurface())));
        texts->addWidget(themedElidedLabel(record.translatedText, 1, styleLook(&TextTheme::bodySmall, schemeColorOf(&ColorScheme::primary))));
        auto* langs = rowLayout(4);
        langs->addWidget(translationSmallChip(record.sourceLanguage, 10));
        langs->addWidget(glyphLabel(QStringLiteral("arrow_forward"), 12, onSurfaceVariant()));
        langs->addWidget(translationSmallChip(record.targetLanguage, 10));
        langs->addStretch(1);
        langs->addWidget(themedLabel(QString::number(record.durationMs) + QStringLiteral("ms"),
            styleLook(&TextTheme::labelSmall, onSurfaceVariant())));
        texts->addLayout(langs);
        line->addLayout(texts, 1);
        auto* copy = appIconButton(IconButtonVariant::standard, QStringLiteral("content_copy"),
            tolvane::tr(QStringLiteral("translation.copy_translation"), QStringLiteral("复制译文")));
        connect(copy, &QToolButton::clicked, this, [this, text = record.translatedText] {
            copyTranslationText(scope_, this, text, tolvane::tr(QStringLiteral("common.copied"), QStringLiteral("已复制")));
        });
        line->addWidget(copy);
        rows->addWidget(row);
    }
    rows->addStretch(1);
    auto* scroll = framelessScrollArea();
    scroll->setWidget(list);
    layout_->addWidget(scroll, 1);
}

} // namespace tolvane
