#pragma once
#include "datapacket.h"

// The XML form of a data packet:
// <DATAPACKET Version="2.0"><METADATA><FIELDS><FIELD attrname=".." fieldtype=".." WIDTH=".."/>..
// </FIELDS><PARAMS CHANGE_LOG=".."/></METADATA><ROWDATA><ROW name="value" ../>..</ROWDATA></DATAPACKET>
namespace xmlpacket {

// Throws DataSetError on anything that is not a well-formed packet of the
// supported field types.
DataPacket read(const QByteArray &bytes);

// UTF-8 with its declaration; the rows are written without a change log.
QByteArray write(const FieldDefs &fields, const RowTable &rows);

} // namespace xmlpacket
