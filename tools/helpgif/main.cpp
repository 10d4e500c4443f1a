// Draws the animated help picture of an operation question.
//   helpgif <answer0.txt> <help.gif>                  a voucher question: the steps
//                                                    of entering its expected voucher
//   helpgif <answer0.txt> <help.gif> <statement.srp>  a report question: the steps
//                                                    of filling in the statement
//   helpgif --guide <config.txt> <help.gif>           any other question: the steps
//                                                    through the actions it switches on
#include "gbk.h"
#include "generatorenv.h"
#include "gifencoder.h"
#include "guidehelp.h"
#include "reporthelp.h"
#include "voucherhelp.h"

#include <QApplication>
#include <QFile>
#include <cstdio>

namespace {

QString readText(const QString &fileName)
{
    QFile file(fileName);
    // An unreadable file gives empty text, which the guide branch reports as a read failure.
    return file.open(QIODevice::ReadOnly) ? gbk::decodeWithSignature(file.readAll()) : QString();
}

QString expectedAnswer(const QString &fileName)
{
    // The first line starting with Answer= wins, returned without its seven-character prefix;
    // empty when there is none.
    for (QString line : readText(fileName).split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\r'));
        if (line.startsWith(QStringLiteral("Answer=")))
            return line.mid(7);
    }
    return {};
}

bool writeGif(const char *path, const QList<gifencoder::Frame> &frames)
{
    QFile out(QString::fromLocal8Bit(path));
    // Fails when the file cannot be opened or nothing is written; an empty frame list encodes to
    // nothing, so it fails too.
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(gifencoder::encodeAnimation(frames)) > 0)
        return true;
    std::fprintf(stderr, "helpgif: cannot write %s\n", path);
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    // Made before QApplication so its runtime folder and message handler are in place first.
    GeneratorEnvironment environment;
    QApplication app(argc, argv);
    // Tested before the argument count, because a guide call also has four arguments and would
    // otherwise be taken as a report question.
    if (argc == 4 && qstrcmp(argv[1], "--guide") == 0) {
        const QString config = readText(QString::fromLocal8Bit(argv[2]));
        if (config.isEmpty()) {
            std::fprintf(stderr, "helpgif: cannot read %s\n", argv[2]);
            return 1;
        }
        return writeGif(argv[3], guideFrames(config)) ? 0 : 1;
    }
    // Exit codes: 0 on success, 1 when reading, parsing or writing fails, 2 for a wrong call.
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: helpgif <answer0.txt> <help.gif> [<statement.srp> for a report question]\n"
                             "       helpgif --guide <config.txt> <help.gif>\n");
        return 2;
    }
    const QString answer = expectedAnswer(QString::fromLocal8Bit(argv[1]));
    QList<gifencoder::Frame> frames;
    // A third file argument marks a report question; the answer is then parsed as a statement
    // answer.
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
    return writeGif(argv[2], frames) ? 0 : 1;
}
