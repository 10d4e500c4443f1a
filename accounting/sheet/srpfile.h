#pragma once
#include "biffreader.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <memory>

class SheetModel;

// A statement file: a compound file whose storage "srpSub" holds the answer
// area ("Setpoint": X and Y as two little-endian 32-bit integers) and the
// workbook ("srp": a whole Excel 97-2003 workbook file).
struct SrpFile
{
    QPoint setpoint;
    QByteArray workbookFile;
};

namespace srpfile {

// Largest answer area a statement file may set: the sheet's own columns and rows.
inline constexpr int maxSetpointX = 255;
inline constexpr int maxSetpointY = 65535;

// Largest statement file read at all, and largest stream read from one.
inline constexpr qint64 maxFileSize = 64 * 1024 * 1024;

// Reads a statement file's two streams; raises SheetError saying what is wrong.
SrpFile read(const QByteArray &fileBytes);
SrpFile readFile(const QString &path);
// Writes a statement file (used by the build's template tool and by tests).
void writeFile(const QString &path, const SrpFile &content);

// The "Workbook" stream of an Excel 97-2003 workbook file.
QByteArray workbookStream(const QByteArray &workbookFile);

} // namespace srpfile

namespace srpfile {

// The sheet a statement file's workbook holds, its columns measured in the
// given digit (see BiffReader); raises SheetError.
std::unique_ptr<SheetModel> loadSheet(const SrpFile &content, const BiffReader::DigitWidth &digitWidth = {});

} // namespace srpfile
