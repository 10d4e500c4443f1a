#pragma once
#include <QByteArray>
#include <QString>

// A question's data packet written as readable JSON:
//   {"dataset": "DepartmentCDS",
//    "fields": [{"name": "username", "type": "text", "width": 30}],   (optional)
//    "rows": [{"DID": "01", "DName": "财务部"}, ...]}
// The fields are the data module's fields of that dataset, so the packet
// loads into it; "fields" replaces them, for a dataset whose packets define
// their own fields (UserNameCDS). Values are given as JSON strings, numbers or Booleans;
// dates as "yyyy-MM-dd"; a missing member is an empty value.
namespace packetsource {

// The packet's bytes, binary or XML; throws DataSetError (or std::runtime_error
// for bad JSON) with a message naming what is wrong.
QByteArray build(const QByteArray &json, bool xml);

} // namespace packetsource
