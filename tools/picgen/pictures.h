#pragma once
#include <QString>

// Each function draws its pictures into the program folder `dist` and returns
// false when one could not be written.
namespace pictures {

bool drawTitlePictures(const QString &dist);
bool drawButtonStrips(const QString &dist);
bool drawDigits(const QString &dist);
bool drawSplash(const QString &dist);
bool drawNotices(const QString &dist);
bool writeClickSound(const QString &dist);
// Dobrelo's pictures, in <dist>/dsh/Image: the title strip and the module pages' tool buttons.
bool drawDobreloPictures(const QString &dist);

} // namespace pictures
