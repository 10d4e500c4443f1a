/*
 * Chooses the packet codec for reading by looking at the content, passes writing to the codec the
 * format names, and works out which stored rows a change log leaves showing. Reading tries the
 * binary signature first and then the XML shape. Writing a whole packet goes through the overload
 * that takes fields and rows.
 */
#include "datapacket.h"

#include "binarypacket.h"
#include "datasetexception.h"
#include "xmlpacket.h"

#include <QIODevice>

namespace datapacket {
namespace {

// Bit of an entry's kind that hides the entry's own row; any kind with this bit set counts,
// whatever its other bits.
constexpr int kindDeleted = 2;

bool looksLikeXml(const QByteArray &bytes)
{
    // Skips a UTF-8 byte order mark and any whitespace; the content counts as XML only if the next
    // character is '<', so empty or all-space input is refused.
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < bytes.size() && QChar::isSpace(static_cast<uchar>(bytes[i])))
        ++i;
    return i < bytes.size() && bytes[i] == '<';
}

} // namespace

DataPacket read(const QByteArray &bytes)
{
    if (binarypacket::isBinaryPacket(bytes))
        return binarypacket::read(bytes);
    if (looksLikeXml(bytes))
        return xmlpacket::read(bytes);
    throw DataSetError(QStringLiteral("Not a data packet: the content is neither a binary nor an XML packet"));
}

DataPacket read(QIODevice &device)
{
    // peek leaves the position alone, so a random-access device starting with the binary signature
    // is read in place with the remaining byte count; anything else is read whole and sniffed by
    // the byte overload.
    if (!device.isSequential() && binarypacket::isBinaryPacket(device.peek(4)))
        return binarypacket::read(device, device.size() - device.pos());
    return read(device.readAll());
}

QByteArray write(const DataPacket &packet, PacketFormat format)
{
    return write(packet.fields, packet.rows, format);
}

QByteArray write(const FieldDefs &fields, const RowTable &rows, PacketFormat format)
{
    if (format == PacketFormat::Binary)
        return binarypacket::write(fields, rows);
    return xmlpacket::write(fields, rows);
}

std::vector<bool> visibleRows(std::size_t storedRows, const QList<qint64> &changeLog)
{
    if (changeLog.size() % 3 != 0)
        throw DataSetError(QStringLiteral("Bad data packet: the change log does not hold whole entries"));
    std::vector<bool> visible(storedRows, true);
    // Row numbers run from 1 to storedRows; 0 is accepted only in the replaced slot, where it
    // means the entry replaced nothing.
    auto checkRow = [storedRows](qint64 row, bool zeroAllowed) {
        if ((row == 0 && zeroAllowed) || (row >= 1 && std::size_t(row) <= storedRows))
            return;
        throw DataSetError(QStringLiteral("Bad data packet: the change log names row %1 of %2")
                               .arg(row)
                               .arg(storedRows));
    };
    for (qsizetype i = 0; i < changeLog.size(); i += 3) {
        const qint64 row = changeLog[i];
        const qint64 replaced = changeLog[i + 1];
        checkRow(row, false);
        checkRow(replaced, true);
        // Example: with 3 stored rows, the log 3, 1, 0 hides row 1, which row 3 replaced, leaving
        // rows 2 and 3 visible.
        if (replaced != 0)
            visible[std::size_t(replaced - 1)] = false;
        if (changeLog[i + 2] & kindDeleted)
            visible[std::size_t(row - 1)] = false;
    }
    return visible;
}

} // namespace datapacket
