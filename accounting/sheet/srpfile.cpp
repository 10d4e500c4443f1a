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

#include <memory>
#include <mutex>

namespace {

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

void initGsf()
{
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

// Largest stream read into memory: far above any statement a question ships.
constexpr gsf_off_t maxStreamSize = srpfile::maxFileSize;

GsfPtr<GsfInfile> openCompound(const QByteArray &bytes, const QString &whatFails)
{
    initGsf();
    GsfPtr<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8 *>(bytes.constData()),
                                                gsf_off_t(bytes.size()), FALSE));
    GError *error = nullptr;
    GsfPtr<GsfInfile> compound(gsf_infile_msole_new(input.get(), &error));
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
    if (size < 0 || size > maxStreamSize)
        throw SheetError(whatFails);
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    if (size > 0 && !gsf_input_read(stream, size_t(size), reinterpret_cast<guint8 *>(bytes.data())))
        throw SheetError(whatFails);
    return bytes;
}

bool isStorage(GsfInput *input)
{
    return GSF_IS_INFILE(input) && gsf_infile_num_children(GSF_INFILE(input)) >= 0;
}

qint32 le32(const QByteArray &bytes, int at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(bytes[at + i]);
    return qint32(value);
}

void writeChild(GsfOutfile *parent, const char *name, const QByteArray &bytes)
{
    GsfPtr<GsfOutput> stream(gsf_outfile_new_child(parent, name, FALSE));
    if (!stream || !gsf_output_write(stream.get(), size_t(bytes.size()), reinterpret_cast<const guint8 *>(bytes.constData()))
        || !gsf_output_close(stream.get()))
        throw SheetError(QStringLiteral("无法写入报表文件。"));
}

} // namespace

namespace srpfile {

SrpFile read(const QByteArray &fileBytes)
{
    const QString notStatement = QStringLiteral("所选文件不是报表文件。");
    GsfPtr<GsfInfile> compound = openCompound(fileBytes, notStatement);
    GsfPtr<GsfInput> storage = child(compound.get(), "srpSub", QStringLiteral("报表文件中缺少 srpSub。"));
    if (!isStorage(storage.get()))
        throw SheetError(QStringLiteral("报表文件中缺少 srpSub。"));
    GsfPtr<GsfInput> setpointStream =
        child(GSF_INFILE(storage.get()), "Setpoint", QStringLiteral("报表文件中缺少 Setpoint。"));
    const QByteArray setpoint = readAll(setpointStream.get(), QStringLiteral("报表文件中缺少 Setpoint。"));
    if (setpoint.size() < 8)
        throw SheetError(QStringLiteral("报表文件的 Setpoint 不完整。"));
    SrpFile content;
    content.setpoint = QPoint(le32(setpoint, 0), le32(setpoint, 4));
    if (content.setpoint.x() < 0 || content.setpoint.x() > maxSetpointX || content.setpoint.y() < 0
        || content.setpoint.y() > maxSetpointY)
        throw SheetError(QStringLiteral("报表文件的答题区域超出工作表范围。"));
    GsfPtr<GsfInput> workbook = child(GSF_INFILE(storage.get()), "srp", QStringLiteral("报表文件中缺少工作簿 srp。"));
    content.workbookFile = readAll(workbook.get(), QStringLiteral("报表文件中缺少工作簿 srp。"));
    return content;
}

SrpFile readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SheetError(QStringLiteral("无法打开报表文件。"));
    if (file.size() > maxFileSize)
        throw SheetError(QStringLiteral("所选文件过大，不是报表文件。"));
    return read(file.readAll());
}

QByteArray workbookStream(const QByteArray &workbookFile)
{
    const QString notWorkbook = QStringLiteral("报表中的工作簿不是可以读取的 Excel 97-2003 工作簿。");
    GsfPtr<GsfInfile> compound = openCompound(workbookFile, notWorkbook);
    GsfPtr<GsfInput> stream(gsf_infile_child_by_name(compound.get(), "Workbook"));
    if (!stream || isStorage(stream.get()))
        throw SheetError(notWorkbook);
    return readAll(stream.get(), notWorkbook);
}

void writeFile(const QString &path, const SrpFile &content)
{
    initGsf();
    GError *error = nullptr;
    GsfPtr<GsfOutput> output(gsf_output_stdio_new(QFile::encodeName(path).constData(), &error));
    if (error)
        g_error_free(error);
    if (!output)
        throw SheetError(QStringLiteral("无法写入报表文件。"));
    GsfPtr<GsfOutfile> compound(gsf_outfile_msole_new(output.get()));
    GsfPtr<GsfOutput> storage(gsf_outfile_new_child(compound.get(), "srpSub", TRUE));
    QByteArray setpoint(8, '\0');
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
    BiffReader::read(workbookStream(content.workbookFile), sheet.get(), nullptr, digitWidth);
    return sheet;
}

} // namespace srpfile
