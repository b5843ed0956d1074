/*
 * Centres a widget between equal stretches, in a nested row and along the outer layout.
 */
#include "features/chat/presentation/message_list/centred_content.h"

#include <QBoxLayout>

namespace tolvane {

void centreContent(QBoxLayout* outer, QWidget* content)
{
    auto* centre = new QHBoxLayout;
    centre->addStretch(1);
    // The 100 to 1 ratio favours the content: of 1020 pixels it gets about 1000, and past its
    // maximum width the rest goes to the sides.
    centre->addWidget(content, 100);
    centre->addStretch(1);
    outer->addStretch(1);
    outer->addLayout(centre);
    outer->addStretch(1);
}

}  // namespace tolvane
