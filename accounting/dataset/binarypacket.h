#pragma once
#include "datapacket.h"

class QIODevice;

// The binary data-packet layout (all integers little-endian):
// a 24-byte header, one descriptor per column, the dataset properties, then the
// rows, each a status byte, two null bits per column and the present values.
namespace binarypacket {

bool isBinaryPacket(const QByteArray &bytes);

// Throws DataSetError on anything that is not a complete, well-formed packet
// of the supported column types.
DataPacket read(const QByteArray &bytes);
// The same for the next size bytes of device, read a window at a time.
DataPacket read(QIODevice &device, qint64 size);

// Writes the rows as unchanged rows, without a change log.
QByteArray write(const FieldDefs &fields, const RowTable &rows);

} // namespace binarypacket
