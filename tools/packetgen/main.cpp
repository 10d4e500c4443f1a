// Builds one data packet of a question folder from its readable source.
//   packetgen <source.json> <out.cds | out.xml>
// The output's extension chooses the format: .xml an XML packet, else binary.
#include "datasetexception.h"
#include "packetsource.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: packetgen <source.json> <out.cds|out.xml>\n");
        return 2;
    }
    const QString sourceName = QString::fromLocal8Bit(argv[1]);
    const QString outName = QString::fromLocal8Bit(argv[2]);
    QFile source(sourceName);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "packetgen: cannot read %s\n", argv[1]);
        return 1;
    }
    try {
        const QByteArray packet = packetsource::build(source.readAll(), outName.endsWith(QLatin1String(".xml")));
        QFile out(outName);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(packet) != packet.size()) {
            std::fprintf(stderr, "packetgen: cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const DataSetError &error) {
        std::fprintf(stderr, "packetgen: %s: %s\n", argv[1], qPrintable(error.message()));
        return 1;
    }
    return 0;
}
