/*
 * Makes request ids as hyphenated UUID text of 36 characters, without braces.
 */
#include "features/speech/data/common/speech_request_id.h"

#include <QUuid>

namespace tolvane {

std::string newSpeechRequestId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

} // namespace tolvane
