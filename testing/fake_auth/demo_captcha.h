#pragma once

// The fake's captcha: four digits, drawn with QPainter as thick seven-segment strokes on a light
// ground with a few lines across, so a person reads them at a glance. The digits follow from the
// challenge id, so a test that knows the id knows the answer without reading the picture.
//
//   const std::string id = newDemoCaptchaId();
//   QByteArray png = demoCaptchaPng(demoCaptchaAnswer(id));

#include <QByteArray>

#include <string>

namespace tolvane::test {

// "captcha-" and sixteen random hex digits.
std::string newDemoCaptchaId();
// Four digits from 2 to 9 (no 0 and 1, which read like letters), the same for the same id.
std::string demoCaptchaAnswer(const std::string& challengeId);
// The picture of `digits` as a PNG, 132 × 44 pixels.
QByteArray demoCaptchaPng(const std::string& digits);

}  // namespace tolvane::test
