#include "features/voice/presentation/wake/global_speech_status.h"

#include "core/i18n/tr.h"
#include "core/theme/desktop_interaction_theme.h"
#include "core/theme/theme_data.h"
#include "core/theme/theme_host.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/cards/rounded_box.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

AppIcon phaseIcon(GlobalSpeechPhase phase)
{
    switch (phase) {
    case GlobalSpeechPhase::listening:
        return AppIcon::mic;
    case GlobalSpeechPhase::transcribing:
        return AppIcon::graphicEq;
    case GlobalSpeechPhase::executing:
        return AppIcon::smartToy;
    case GlobalSpeechPhase::speaking:
        return AppIcon::subtitles;
    case GlobalSpeechPhase::restoring:
        return AppIcon::refresh;
    case GlobalSpeechPhase::stopped:
        return AppIcon::stopCircle;
    case GlobalSpeechPhase::error:
    case GlobalSpeechPhase::hidden:
        break;
    }
    return AppIcon::error;
}

} // namespace

GlobalSpeechStatus::GlobalSpeechStatus(QWidget* parent)
    : QWidget(parent)
    , icon_(new IconLabel(AppIcon::mic, 22, [](const ThemeData& t) { return t.colorScheme.primary; }))
    , message_(new QLabel)
    , main_(appButton(ButtonVariant::filled, QString(), QStringLiteral("global_voice_action")))
    , secondary_(appButton(ButtonVariant::text, QString(), QStringLiteral("global_voice_secondary_action")))
{
    setObjectName(QStringLiteral("global_voice_status"));
    setMaximumWidth(kMaxWidth);
    setAttribute(Qt::WA_StyledBackground, false);
    message_->setObjectName(QStringLiteral("global_voice_message"));
    message_->setWordWrap(true);
    auto* layout = columnLayout(this, {16, 12, 16, 12}, 10);
    auto* top = rowLayout(10);
    top->addWidget(icon_, 0, Qt::AlignTop);
    top->addWidget(message_, 1);
    layout->addLayout(top);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(secondary_);
    buttons->addWidget(main_);
    layout->addLayout(buttons);
    connect(main_, &QPushButton::clicked, this, [this] {
        if (actions_.main) {
            emit actionTriggered(*actions_.main);
        }
    });
    connect(secondary_, &QPushButton::clicked, this, [this] {
        if (actions_.secondary) {
            emit actionTriggered(*actions_.secondary);
        }
    });
    hide();
}

void GlobalSpeechStatus::present(GlobalSpeechPhase phase, const QString& message, const GlobalSpeechCardActions& actions)
{
    actions_ = actions;
    if (phase == GlobalSpeechPhase::hidden) {
        hide();
        return;
    }
    icon_->setIcon(phaseIcon(phase));
    if (message_->text() != message) {
        message_->setText(message);
        message_->setAccessibleName(message);
        QAccessibleEvent changed(message_, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
    main_->setVisible(actions.main.has_value());
    if (actions.main) {
        main_->setText(globalSpeechActionLabel(*actions.main));
        main_->setAccessibleName(main_->text());
    }
    secondary_->setVisible(actions.secondary.has_value());
    secondary_->setText(tolvane::tr(QStringLiteral("llm.voice.action.stop_session"), QStringLiteral("关闭语音会话")));
    secondary_->setAccessibleName(secondary_->text());
    adjustSize();
    show();
    raise();
}

void GlobalSpeechStatus::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = ThemeHost::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, theme.colorScheme.surfaceContainerHigh,
        BorderSide{theme.colorScheme.outlineVariant, 1});
}

} // namespace tolvane
