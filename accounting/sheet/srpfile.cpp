/*
 * Reads and writes statement files with libgsf. A statement file is a compound file whose srpSub
 * storage holds a Setpoint stream and an srp stream; the srp stream is itself a complete compound
 * workbook file. readFile checks the size and passes the bytes to read. read then opens the
 * compound through openCompound, finds the storage, copies both streams out and validates the
 * answer area. workbookStream opens the embedded workbook the same way to extract its Workbook
 * stream, which loadSheet hands to BiffReader. Every failure becomes a SheetError carrying a
 * message for the user, and GsfPtr releases each library object on every exit path.
 */
#include "srpfile.h"

#include "biffreader.h"
#include "sheeterror.h"
#include "sheetmodel.h"

#include <QFile>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

// unique_ptr deleter that drops a GObject reference and tolerates null.
struct GObjectUnref
{
    void operator()(void *object) const
    {
        if (object)
            g_object_unref(object);
    }
};
template <typename T>
using GsfPtr = std::unique_ptr<T, GObjectUnref>;

void ignoreLibraryMessage(const gchar *, GLogLevelFlags, const gchar *, gpointer) {}

// The library's own complaints about a damaged file (in English, on the
// terminal) are left unsaid: the caller says what is wrong, in Chinese.
void initGsf()
{
    static std::once_flag once;
    // Runs once per process even when several threads open files. The handlers cover every level
    // except G_LOG_LEVEL_ERROR, so fatal errors still reach GLib's default handler.
    std::call_once(once, [] {
        gsf_init();
        const auto levels = GLogLevelFlags(G_LOG_LEVEL_MASK & ~G_LOG_LEVEL_ERROR);
        for (const char *domain : {"libgsf", "libgsf:msole", "libgsf:zip"})
            g_log_set_handler(domain, levels, ignoreLibraryMessage, nullptr);
    });
}

// A compound file's header names the sectors of its allocation table and of
// its directory; one that names a sector past the file's end was cut short.
bool compoundCutShort(const QByteArray &bytes)
{
    static const QByteArray signature = QByteArray::fromHex("D0CF11E0A1B11AE1");
    // Bytes without the signature are not judged here; the msole parser decides about them.
    if (!bytes.startsWith(signature))
        return false;
    // A signature followed by less than a full 512-byte header is treated as truncated.
    if (bytes.size() < 512)
        return true;
    // Reads a little-endian unsigned field of 1 to 4 bytes at the given offset.
    const auto le = [&bytes](int at, int size) {
        quint32 value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = (value << 8) | quint8(bytes[at + i]);
        return value;
    };
    const int shift = int(le(0x1E, 2));
    // An implausible sector size means the header is not trusted for this check; parsing decides
    // instead.
    if (shift < 7 || shift > 16)
        return false;
    const qint64 sectorSize = qint64(1) << shift;
    // This counts the sectors after the 512-byte header, rounding up. With shift 9 and 1000 bytes
    // after the header, (1000 + 511) / 512 gives 2, so sector numbers 0 and 1 exist.
    const qint64 sectors = (qint64(bytes.size()) - 512 + sectorSize - 1) / sectorSize;
    // Values from 0xFFFFFFFA upward are excluded from the test, so they never count as past the
    // end.
    const auto pastEnd = [sectors](quint32 sector) { return sector < 0xFFFFFFFAu && qint64(sector) >= sectors; };
    if (pastEnd(le(0x30, 4)))
        return true;
    // At most 109 four-byte entries are read from 0x4C, and 76 + 436 = 512, so every read stays
    // inside the header length checked above.
    const quint32 fatSectors = std::min<quint32>(le(0x2C, 4), 109);
    for (quint32 i = 0; i < fatSectors; ++i)
        if (pastEnd(le(0x4C + int(i) * 4, 4)))
            return true;
    return false;
}

// What is said of a file that was cut short or is otherwise damaged.
QString damaged(const QString &what, qsizetype size)
{
    return QStringLiteral("%1不完整（只有 %2 字节，缺少后面的部分），无法读取。").arg(what).arg(size);
}

// Largest stream read into memory: far above any statement a question ships.
constexpr gsf_off_t maxStreamSize = srpfile::maxFileSize;

GsfPtr<GsfInfile> openCompound(const QByteArray &bytes, const QString &whatFails, const QString &whatIsCut)
{
    initGsf();
    if (compoundCutShort(bytes))
        throw SheetError(damaged(whatIsCut, bytes.size()));
    // With FALSE the memory input neither copies nor frees the bytes, so the caller's QByteArray
    // must outlive compound. readAll copies each stream out before the callers return.
    GsfPtr<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8 *>(bytes.constData()),
                                                gsf_off_t(bytes.size()), FALSE));
    GError *error = nullptr;
    GsfPtr<GsfInfile> compound(gsf_infile_msole_new(input.get(), &error));
    // The library's own error text is discarded; the caller's message is raised instead.
    if (error)
        g_error_free(error);
    if (!compound)
        throw SheetError(whatFails);
    return compound;
}

GsfPtr<GsfInput> child(GsfInfile *parent, const char *name, const QString &whatFails)
{
    GsfPtr<GsfInput> found(gsf_infile_child_by_name(parent, name));
    if (!found)
        throw SheetError(whatFails);
    return found;
}

QByteArray readAll(GsfInput *stream, const QString &whatFails)
{
    const gsf_off_t size = gsf_input_size(stream);
    // A negative size or one above 64 MiB is refused before any allocation.
    if (size < 0 || size > maxStreamSize)
        throw SheetError(whatFails);
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    // A zero-length stream yields an empty array without a read.
    if (size > 0 && !gsf_input_read(stream, size_t(size), reinterpret_cast<guint8 *>(bytes.data())))
        throw SheetError(whatFails);
    return bytes;
}

bool isStorage(GsfInput *input)
{
    // Only an infile whose child count is not negative counts as a storage, which tells a storage
    // from a plain stream.
    return GSF_IS_INFILE(input) && gsf_infile_num_children(GSF_INFILE(input)) >= 0;
}

// Interprets four little-endian bytes as a signed 32-bit value, so the range checks in read can
// see negatives.
qint32 le32(const QByteArray &bytes, int at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(bytes[at + i]);
    return qint32(value);
}

void writeChild(GsfOutfile *parent, const char *name, const QByteArray &bytes)
{
    // FALSE makes the child a plain stream. A failed create, write or close all raise the same
    // message.
    GsfPtr<GsfOutput> stream(gsf_outfile_new_child(parent, name, FALSE));
    if (!stream || !gsf_output_write(stream.get(), size_t(bytes.size()), reinterpret_cast<const guint8 *>(bytes.constData()))
        || !gsf_output_close(stream.get()))
        throw SheetError(QStringLiteral("无法写入报表文件。"));
}

} // namespace

namespace srpfile {

SrpFile read(const QByteArray &fileBytes)
{
    // The truncation message is built once and reused for either stream, citing the whole file's
    // size.
    const QString notStatement = QStringLiteral("所选文件不是报表文件。");
    const QString cut = damaged(QStringLiteral("报表文件"), fileBytes.size());
    GsfPtr<GsfInfile> compound = openCompound(fileBytes, notStatement, QStringLiteral("报表文件"));
    GsfPtr<GsfInput> storage(gsf_infile_child_by_name(compound.get(), "srpSub"));
    if (!storage || !isStorage(storage.get())) {
        // An Excel workbook given the statement's extension holds a workbook stream and no answer area.
        GsfPtr<GsfInput> workbook(gsf_infile_child_by_name(compound.get(), "Workbook"));
        // An Excel workbook renamed to .srp is detected by a Workbook or Book stream and gets its
        // own message.
        if (workbook || GsfPtr<GsfInput>(gsf_infile_child_by_name(compound.get(), "Book")))
            throw SheetError(QStringLiteral("所选文件是 Excel 工作簿，不是报表文件：报表文件里除了工作簿还有答题区域，"
                                            "只把扩展名改为 .srp 的工作簿不能作为报表打开。"));
        throw SheetError(QStringLiteral("所选文件不是报表文件：其中没有报表的答题区域和工作簿。"));
    }
    GsfPtr<GsfInput> setpointStream =
        child(GSF_INFILE(storage.get()), "Setpoint", QStringLiteral("报表文件不完整：缺少答题区域的设置。"));
    const QByteArray setpoint = readAll(setpointStream.get(), cut);
    // Setpoint must hold at least 8 bytes; anything after the first 8 is ignored.
    if (setpoint.size() < 8)
        throw SheetError(QStringLiteral("报表文件不完整：答题区域的设置只有 %1 字节，应为 8 字节。").arg(setpoint.size()));
    SrpFile content;
    content.setpoint = QPoint(le32(setpoint, 0), le32(setpoint, 4));
    // X must lie within 0 .. 255 and Y within 0 .. 65535; a negative le32 result fails here.
    if (content.setpoint.x() < 0 || content.setpoint.x() > maxSetpointX || content.setpoint.y() < 0
        || content.setpoint.y() > maxSetpointY)
        throw SheetError(QStringLiteral("报表文件的答题区域超出工作表范围。"));
    GsfPtr<GsfInput> workbook =
        child(GSF_INFILE(storage.get()), "srp", QStringLiteral("报表文件不完整：缺少报表的工作簿。"));
    content.workbookFile = readAll(workbook.get(), cut);
    return content;
}

SrpFile readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SheetError(QStringLiteral("无法打开报表文件。"));
    // The size is checked before readAll, so an oversized file is never loaded into memory; 64 MiB
    // is reported as 64 MB.
    if (file.size() > maxFileSize)
        throw SheetError(QStringLiteral("所选文件过大（%1 字节），不是报表文件：报表文件最大 %2 字节（%3 MB）。")
                             .arg(file.size())
                             .arg(maxFileSize)
                             .arg(maxFileSize / (1024 * 1024)));
    return read(file.readAll());
}

QByteArray workbookStream(const QByteArray &workbookFile)
{
    const QString notWorkbook = QStringLiteral("报表中的工作簿不是可以读取的 Excel 97-2003 工作簿。");
    GsfPtr<GsfInfile> compound = openCompound(workbookFile, notWorkbook, QStringLiteral("工作簿文件"));
    GsfPtr<GsfInput> stream(gsf_infile_child_by_name(compound.get(), "Workbook"));
    // Only the Workbook name is looked up here, and it must be a stream, not a storage.
    if (!stream || isStorage(stream.get()))
        throw SheetError(notWorkbook);
    return readAll(stream.get(), damaged(QStringLiteral("工作簿文件"), workbookFile.size()));
}

void writeFile(const QString &path, const SrpFile &content)
{
    initGsf();
    GError *error = nullptr;
    // encodeName gives the path in the local 8-bit encoding that the stdio output expects.
    GsfPtr<GsfOutput> output(gsf_output_stdio_new(QFile::encodeName(path).constData(), &error));
    if (error)
        g_error_free(error);
    if (!output)
        throw SheetError(QStringLiteral("无法写入报表文件。"));
    GsfPtr<GsfOutfile> compound(gsf_outfile_msole_new(output.get()));
    // TRUE creates srpSub as a storage that holds the two streams.
    GsfPtr<GsfOutput> storage(gsf_outfile_new_child(compound.get(), "srpSub", TRUE));
    QByteArray setpoint(8, '\0');
    // Writes X and Y as little-endian bytes matching le32; X 300 (0x12C) becomes 2C 01 00 00.
    for (int i = 0; i < 4; ++i) {
        setpoint[i] = char((quint32(content.setpoint.x()) >> (8 * i)) & 0xFF);
        setpoint[4 + i] = char((quint32(content.setpoint.y()) >> (8 * i)) & 0xFF);
    }
    writeChild(GSF_OUTFILE(storage.get()), "Setpoint", setpoint);
    writeChild(GSF_OUTFILE(storage.get()), "srp", content.workbookFile);
    // Closing the compound file also closes the file under it.
    if (!gsf_output_close(storage.get()) || !gsf_output_close(GSF_OUTPUT(compound.get())))
        throw SheetError(QStringLiteral("无法写入报表文件。"));
}

} // namespace srpfile

namespace srpfile {

std::unique_ptr<SheetModel> loadSheet(const SrpFile &content, const BiffReader::DigitWidth &digitWidth)
{
    auto sheet = std::make_unique<SheetModel>();
    // workbookStream raises SheetError on a bad workbook before BiffReader is called.
    BiffReader::read(workbookStream(content.workbookFile), sheet.get(), nullptr, digitWidth);
    return sheet;
}

} // namespace srpfile
