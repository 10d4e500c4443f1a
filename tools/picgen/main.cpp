#include "generatorenv.h"
#include "pictures.h"

#include <QGuiApplication>
#include <cstdio>

// picgen <program folder>: draws every picture of the practice program into
// <program folder>/Image (Dobrelo's into dsh/Image) and writes MouseClick.wav
// beside the program.
int main(int argc, char **argv)
{
    GeneratorEnvironment environment;
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: picgen <program folder>\n");
        return 2;
    }
    const QString dist = QString::fromLocal8Bit(argv[1]);
    bool ok = pictures::drawTitlePictures(dist);
    ok = pictures::drawButtonStrips(dist) && ok;
    ok = pictures::drawDigits(dist) && ok;
    ok = pictures::drawSplash(dist) && ok;
    ok = pictures::drawNotices(dist) && ok;
    ok = pictures::writeClickSound(dist) && ok;
    ok = pictures::drawDobreloPictures(dist) && ok;
    return ok ? 0 : 1;
}
