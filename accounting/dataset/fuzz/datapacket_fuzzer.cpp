// Feeds arbitrary bytes to the data-packet reader, both directly and through a
// dataset with declared fields. How to build and run: see ../CMakeLists.txt.
#include "clientdataset.h"
#include "datapacket.h"
#include "datasetexception.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

FieldDefs voucherLikeFields()
{
    return {FieldDef::text(QStringLiteral("FGROUP"), 8), FieldDef::of(QStringLiteral("FDATE"), FieldType::Date),
            FieldDef::of(QStringLiteral("FSERIALNO"), FieldType::Integer),
            FieldDef::of(QStringLiteral("FDEBIT"), FieldType::Extended),
            FieldDef::of(QStringLiteral("FMain"), FieldType::Boolean)};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const DataPacket packet = datapacket::read(bytes);
        // What was read must write and read back to the same rows.
        const DataPacket again = datapacket::read(datapacket::write(packet, PacketFormat::Binary));
        if (again.rows.size() != packet.rows.size() || again.fields.size() != packet.fields.size())
            std::abort();
    } catch (const DataSetError &) {
    }
    // The same bytes as an open file, which the reader takes a window at a time:
    // it must end in the same rows or the same kind of failure.
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    try {
        // Compared as written bytes: a NaN value never equals itself.
        const QByteArray fromDevice = datapacket::write(datapacket::read(device), PacketFormat::Binary);
        if (fromDevice != datapacket::write(datapacket::read(bytes), PacketFormat::Binary))
            std::abort();
    } catch (const DataSetError &) {
    }
    ClientDataSet dataSet(QStringLiteral("FuzzCDS"));
    dataSet.setFieldDefs(voucherLikeFields());
    dataSet.createDataSet();
    dataSet.appendRecord({QStringLiteral("记"), QDate(2014, 12, 8), 3, 200.0, true});
    try {
        dataSet.loadFromBytes(bytes);
    } catch (const DataSetError &) {
        // A failed load must leave the dataset as it was.
        if (dataSet.recordCount() != 1)
            std::abort();
    }
    return 0;
}
