#pragma once
#include "fielddef.h"
#include "rowtable.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <vector>

class QIODevice;

enum class PacketFormat { Binary, Xml };

// The content of a data packet as a dataset takes it over: the columns and the
// rows that show (versions that the change log replaced or deleted are gone).
// Values are in the stored form of fieldvalue::coerce.
struct DataPacket {
    FieldDefs fields;
    RowTable rows;
};

namespace datapacket {

// Reads a binary or XML packet, recognised by its first bytes.
// Throws DataSetError naming what is wrong.
DataPacket read(const QByteArray &bytes);
// The same for the rest of device (an open file): a binary packet is read a
// window at a time, anything else whole. Read errors show in the device.
DataPacket read(QIODevice &device);

QByteArray write(const DataPacket &packet, PacketFormat format);
// The same for rows held elsewhere (a dataset's own), without copying them
// into a packet first.
QByteArray write(const FieldDefs &fields, const RowTable &rows, PacketFormat format);

// Which stored rows show, given the CHANGE_LOG triples (row, replaced row,
// kind; row numbers from 1). Throws DataSetError on a malformed log.
std::vector<bool> visibleRows(std::size_t storedRows, const QList<qint64> &changeLog);

} // namespace datapacket
