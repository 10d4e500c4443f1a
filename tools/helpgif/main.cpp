// Draws the animated help picture of a voucher operation question from its
// expected answer: the steps of entering that voucher in the real editor.
//   helpgif <answer0.txt> <help.gif>
#include "gifencoder.h"
#include "gbk.h"
#include "voucherhelp.h"

#include <QApplication>
#include <QFile>
#include <cstdio>

namespace {

QString expectedAnswer(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = gbk::decodeWithSignature(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line.remove(QLatin1Char('\r'));
        if (line.startsWith(QStringLiteral("Answer=")))
            return line.mid(7);
    }
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: helpgif <answer0.txt> <help.gif>\n");
        return 2;
    }
    VoucherHelp help;
    if (!VoucherHelp::parse(expectedAnswer(QString::fromLocal8Bit(argv[1])), help)) {
        std::fprintf(stderr, "helpgif: %s holds no voucher answer\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(gifencoder::encodeAnimation(voucherFrames(help))) <= 0) {
        std::fprintf(stderr, "helpgif: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
