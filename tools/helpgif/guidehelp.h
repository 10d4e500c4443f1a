#pragma once
#include "gifencoder.h"

#include <QList>
#include <QString>

// The steps of an operation question whose answer is not a voucher, drawn
// from Dobrelo's real main window: for every action the question switches on,
// its module page with the action's button marked, then the closing steps.
// configText: the question's config.txt.
QList<gifencoder::Frame> guideFrames(const QString &configText);
