// Draws the animated help picture of an operation question from its expected
// answer: the steps of entering that voucher in the real editor, or of
// filling in the statement in the real statement form.
//   helpgif <answer0.txt> <help.gif> [<statement.srp> for a report question]
#include "gifencoder.h"
#include "gbk.h"
#include "reporthelp.h"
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
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: helpgif <answer0.txt> <help.gif> [<statement.srp> for a report question]\n");
        return 2;
    }
    const QString answer = expectedAnswer(QString::fromLocal8Bit(argv[1]));
    QList<gifencoder::Frame> frames;
    if (argc == 4) {
        ReportHelp help;
        if (!ReportHelp::parse(answer, help)) {
            std::fprintf(stderr, "helpgif: %s holds no statement answer\n", argv[1]);
            return 1;
        }
        frames = reportFrames(help, QString::fromLocal8Bit(argv[3]));
    } else {
        VoucherHelp help;
        if (!VoucherHelp::parse(answer, help)) {
            std::fprintf(stderr, "helpgif: %s holds no voucher answer\n", argv[1]);
            return 1;
        }
        frames = voucherFrames(help);
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(gifencoder::encodeAnimation(frames)) <= 0) {
        std::fprintf(stderr, "helpgif: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
