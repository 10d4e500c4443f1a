/*
 * Tests datapacket::read and write on the binary packet format, building input byte by byte with
 * PacketBuilder, and ClientDataSet's byte and file saving and loading on top of them. It covers
 * each column kind with null values and GBK text, and the 80-bit layout of extended floats. It
 * also covers text cut to its width, and change logs that hide replaced and deleted row versions.
 * Further tests check loading a large file, and refusing to save through a symbolic link. Round
 * trips are compared byte for byte.
 */
#include "datapacket.h"
#include "datasetexception.h"
#include "extendedfloat.h"
#include "gbk.h"
#include "packetbuilder.h"
#include "testenv.h"
#include "testdataset.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The test reads this day number back as 2014-12-08 and reads day 1 as 0001-01-01.
constexpr int dayOf20141208 = 735575; // days from 0001-01-01 as day 1
// Date-time values count milliseconds in the same days: (735575 - 68) * msPerDay + 3600000 reads
// as 2014-10-01 01:00, 68 days before 8 December and one hour into the day.
constexpr double msPerDay = 86400000.0;

QByteArray extended(double v)
{
    // Only the first 10 bytes of the raw value form the stored extended float.
    const extendedfloat::Bytes raw = extendedfloat::fromDouble(v);
    return QByteArray(reinterpret_cast<const char *>(raw.data()), 10);
}

// One packet with every column kind, an empty value and Chinese text.
QByteArray everyKindPacket()
{
    PacketBuilder b;
    b.column("FGROUP", 1, 9 | 0x40, 8);
    b.column("FSERIALNO", 4, 1);
    b.column("FMain", 2, 3);
    b.column("Amount", 8, 4);
    b.column("FDEBIT", 10, 4);
    b.column("FDATE", 4, 6);
    b.column("DateAdded", 8, 8);
    b.column("Content", 2, 9 | 0x40, 1000);
    // The last cell is a 16-bit length of 3 followed by its three bytes, and it reads back as A1:.
    b.row(0, {PacketBuilder::text(gbk::encode(QStringLiteral("现付"))), PacketBuilder::u32(3), PacketBuilder::u16(1),
              PacketBuilder::f64(46800.5), extended(200), PacketBuilder::u32(dayOf20141208),
              PacketBuilder::f64((dayOf20141208 - 68) * msPerDay + 3600000.0),
              PacketBuilder::u16(3) + QByteArray("A1:")});
    // Empty cells in columns 0, 3 and 7 read as null, and u32(-5) reads as -5, so the 4-byte
    // integer is signed.
    b.row(0, {QByteArray(), PacketBuilder::u32(quint32(-5)), PacketBuilder::u16(0), QByteArray(), extended(-0.125),
              PacketBuilder::u32(1), PacketBuilder::f64(msPerDay), QByteArray()});
    return b.bytes();
}

TEST(BinaryPacketTest, ReadsEveryColumnKindAsLaidOut)
{
    const DataPacket packet = datapacket::read(everyKindPacket());
    ASSERT_EQ(packet.fields.size(), 8);
    EXPECT_EQ(packet.fields[0].type, FieldType::Text);
    EXPECT_EQ(packet.fields[0].size, 8);
    EXPECT_EQ(packet.fields[4].type, FieldType::Extended);
    EXPECT_EQ(packet.fields[7].size, 1000);
    ASSERT_EQ(packet.rows.size(), 2u);
    const QVariantList &first = packet.rows[0];
    EXPECT_EQ(first[0].toString(), QStringLiteral("现付"));
    EXPECT_EQ(first[1].toInt(), 3);
    EXPECT_EQ(first[2].toBool(), true);
    EXPECT_DOUBLE_EQ(first[3].toDouble(), 46800.5);
    EXPECT_DOUBLE_EQ(first[4].toDouble(), 200);
    EXPECT_EQ(first[5].toDate(), QDate(2014, 12, 8));
    EXPECT_EQ(first[6].toDateTime().date(), QDate(2014, 10, 1));
    EXPECT_EQ(first[6].toDateTime().time(), QTime(1, 0));
    EXPECT_EQ(first[7].toString(), QStringLiteral("A1:"));
    const QVariantList &second = packet.rows[1];
    EXPECT_TRUE(second[0].isNull());
    EXPECT_EQ(second[1].toInt(), -5);
    EXPECT_FALSE(second[2].toBool());
    EXPECT_TRUE(second[3].isNull());
    EXPECT_DOUBLE_EQ(second[4].toDouble(), -0.125);
    EXPECT_EQ(second[5].toDate(), QDate(1, 1, 1));
    EXPECT_EQ(second[6].toDateTime(), QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_TRUE(second[7].isNull());
}

TEST(BinaryPacketTest, WritingWhatWasReadGivesTheSameBytes)
{
    const QByteArray original = everyKindPacket();
    // Equal bytes show that the writer keeps the layout, including nulls and extended values.
    EXPECT_EQ(datapacket::write(datapacket::read(original), PacketFormat::Binary), original);
}

// Texts repeat down a column; each row must still read its own value, also
// after an empty value or a different text in between, and a text longer than
// its width is cut as any stored text is.
TEST(BinaryPacketTest, RepeatedTextsReadAsEachRowHoldsThem)
{
    PacketBuilder b;
    // A width of 4 bytes holds two GBK characters, so 现付记账 reads as 现付.
    b.column("FGROUP", 1, 9 | 0x40, 4);
    const QByteArray xianfu = gbk::encode(QStringLiteral("现付"));
    const QByteArray ji = gbk::encode(QStringLiteral("记"));
    const QList<QByteArray> cells = {PacketBuilder::text(xianfu), PacketBuilder::text(xianfu), QByteArray(),
                                     PacketBuilder::text(xianfu), PacketBuilder::text(QByteArray()),
                                     PacketBuilder::text(ji), PacketBuilder::text(xianfu),
                                     PacketBuilder::text(gbk::encode(QStringLiteral("现付记账"))),
                                     PacketBuilder::text(gbk::encode(QStringLiteral("现付记账")))};
    for (const QByteArray &cell : cells)
        b.row(0, {cell});
    const DataPacket packet = datapacket::read(b.bytes());
    // An absent cell and an empty text both read as an invalid value, not as an empty string.
    const QStringList expected = {"现付", "现付", "", "现付", "", "记", "现付", "现付", "现付"};
    ASSERT_EQ(packet.rows.size(), std::size_t(expected.size()));
    for (qsizetype r = 0; r < expected.size(); ++r) {
        EXPECT_EQ(packet.rows[std::size_t(r)][0].toString(), expected[r]) << r;
        EXPECT_EQ(packet.rows[std::size_t(r)][0].isValid(), !expected[r].isEmpty()) << r;
    }
}

// Rows handed over by code may hold values in other forms than the stored
// ones, or fewer values than columns; the writer converts, cuts and leaves out.
TEST(BinaryPacketTest, WritingConvertsCutsAndLeavesOutValues)
{
    DataPacket packet;
    packet.fields = {FieldDef::text(QStringLiteral("Code"), 4), FieldDef::of(QStringLiteral("Count"), FieldType::Integer),
                     FieldDef::of(QStringLiteral("Amount"), FieldType::Float),
                     FieldDef::of(QStringLiteral("Day"), FieldType::Date)};
    // In row 0, "42" becomes 42, 7 becomes 7.0, and the date text is parsed. Row 1 cuts 12345 to
    // "1234", rounds 3.6 to 4, parses "0.5", and leaves Day null. Row 2 is short, so its missing
    // values read as null.
    packet.rows = {{QStringLiteral("现付记账"), QStringLiteral("42"), 7, QStringLiteral("2014-12-08")},
                   {12345, 3.6, QStringLiteral("0.5")},
                   {QStringLiteral("ab现")}};
    const DataPacket back = datapacket::read(datapacket::write(packet, PacketFormat::Binary));
    ASSERT_EQ(back.rows.size(), 3u);
    EXPECT_EQ(back.rows[0], (QVariantList{QStringLiteral("现付"), 42, 7.0, QDate(2014, 12, 8)}));
    EXPECT_EQ(back.rows[1], (QVariantList{QStringLiteral("1234"), 4, 0.5, QVariant()}));
    EXPECT_EQ(back.rows[2], (QVariantList{QStringLiteral("ab现"), QVariant(), QVariant(), QVariant()}));
}

TEST(BinaryPacketTest, ExtendedValuesUseTheEightyBitLayout)
{
    // 1.0 and -2.5 are pinned to fixed bytes, and zero is ten zero bytes.
    EXPECT_EQ(extended(1.0), QByteArray::fromHex("0000000000000080ff3f"));
    EXPECT_EQ(extended(-2.5), QByteArray::fromHex("00000000000000a000c0"));
    EXPECT_EQ(extended(0.0), QByteArray(10, '\0'));
    // The values reach from very small to near the top of the double range, and each converts back
    // exactly.
    for (double v : {46800.0, 0.1, -3000.75, 1e-300, 1.7e308}) {
        const extendedfloat::Bytes raw = extendedfloat::fromDouble(v);
        EXPECT_EQ(extendedfloat::toDouble(raw), v);
    }
}

TEST(BinaryPacketTest, DataSetRoundTripIsByteExact)
{
    auto ds = sampleDataSet();
    ds->setOnCalcFields([](ClientDataSet &d) {
        d.fieldByName(QStringLiteral("Caption")).setValue(d.fieldByName(QStringLiteral("Code")).asString());
    });
    ds->edit();
    // Editing and posting runs the calc handler, so Caption holds a value before the save.
    ds->post(); // calculated columns are stored too
    const QByteArray first = ds->saveToBytes(PacketFormat::Binary);
    ClientDataSet copy(QStringLiteral("CopyCDS"));
    copy.setFieldDefs(sampleFields());
    copy.loadFromBytes(first);
    // Loading and saving again gives exactly the same bytes.
    EXPECT_EQ(copy.saveToBytes(PacketFormat::Binary), first);
    ASSERT_EQ(copy.recordCount(), 4);
    for (int row = 0; row < 4; ++row) {
        for (int field = 0; field < sampleFields().size(); ++field)
            EXPECT_EQ(copy.valueAt(row, field), ds->valueAt(row, field)) << row << "," << field;
    }
}

TEST(BinaryPacketTest, ChangeLogHidesReplacedAndDeletedVersions)
{
    PacketBuilder b;
    b.column("Code", 1, 9 | 0x40, 6);
    const char *codes[] = {"A", "A2", "B", "C", "C"};
    const int statuses[] = {1, 8, 4, 1, 2};
    for (int i = 0; i < 5; ++i)
        b.row(statuses[i], {PacketBuilder::text(codes[i])});
    // row 2 replaces row 1, row 3 is new, row 5 deletes row 4
    b.changeLog({2, 1, 8, 3, 0, 4, 5, 4, 2});
    const DataPacket packet = datapacket::read(b.bytes());
    ASSERT_EQ(packet.rows.size(), 2u);
    EXPECT_EQ(packet.rows[0][0].toString(), QStringLiteral("A2"));
    EXPECT_EQ(packet.rows[1][0].toString(), QStringLiteral("B"));
}

TEST(BinaryPacketTest, MalformedChangeLogsAreErrors)
{
    const QList<QList<qint32>> logs = {{2, 1}, {9, 0, 4}, {1, 7, 8}, {0, 0, 4}};
    for (const QList<qint32> &log : logs) {
        PacketBuilder b;
        b.column("Code", 1, 9 | 0x40, 6);
        b.row(1, {PacketBuilder::text("A")});
        b.row(8, {PacketBuilder::text("B")});
        b.changeLog(log);
        // Each log is malformed in a different way, and every one is refused with DataSetError.
        EXPECT_THROW(datapacket::read(b.bytes()), DataSetError);
    }
}

TEST(BinaryPacketTest, FileRoundTripThroughTheDataSet)
{
    auto ds = sampleDataSet();
    const QString path = QDir::tempPath() + QStringLiteral("/tesvora-binary-roundtrip.cds");
    ds->saveToFile(path, PacketFormat::Binary);
    ClientDataSet copy(QStringLiteral("CopyCDS"));
    copy.setFieldDefs(sampleFields());
    copy.loadFromFile(path);
    EXPECT_EQ(shownCodes(copy), (QStringList{"0003", "0001", "0002", "0004"}));
    QFile::remove(path);
}

// A file is read a window at a time; a packet many windows long, with values
// of every kind falling across window edges, loads as the same rows as from
// memory, and a file cut short anywhere is still rejected.
TEST(BinaryPacketTest, LargePacketFileLoadsAsFromMemory)
{
    auto ds = sampleDataSet();
    // Every fifth row has a null party, and codes, amounts and dates cycle, so every column kind
    // repeats across the file.
    for (int i = 0; i < 30000; ++i)
        ds->appendRecord({QStringLiteral("%1").arg(i % 997, 4, 10, QLatin1Char('0')),
                          i % 5 ? QVariant(QStringLiteral("甲方%1").arg(i % 13)) : QVariant(), i * 0.25, i,
                          i % 3 == 0, QDate(2014, 1, 1).addDays(i % 400)});
    const QByteArray bytes = ds->saveToBytes(PacketFormat::Binary);
    // The packet is over 768 KiB, which makes the file-reading path cover a long stream.
    ASSERT_GT(bytes.size(), 3 * 256 * 1024);
    const QString path = QDir::tempPath() + QStringLiteral("/tesvora-binary-large.cds");
    ds->saveToFile(path, PacketFormat::Binary);
    ClientDataSet fromFile(QStringLiteral("FileCDS"));
    fromFile.setFieldDefs(sampleFields());
    fromFile.loadFromFile(path);
    ClientDataSet fromMemory(QStringLiteral("MemoryCDS"));
    fromMemory.setFieldDefs(sampleFields());
    fromMemory.loadFromBytes(bytes);
    // 4 sample rows plus 30000 appended rows.
    ASSERT_EQ(fromFile.recordCount(), 30004);
    ASSERT_EQ(fromMemory.recordCount(), 30004);
    for (int row = 0; row < fromFile.recordCount(); ++row) {
        for (int field = 0; field < fromFile.fields().size(); ++field)
            ASSERT_EQ(fromFile.valueAt(row, field), fromMemory.valueAt(row, field)) << row << "," << field;
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Dropping the last three bytes makes the file end mid-packet.
    file.write(bytes.left(bytes.size() - 3));
    file.close();
    EXPECT_THROW(fromFile.loadFromFile(path), DataSetError);
    // The failed load keeps the rows from the earlier successful load.
    EXPECT_EQ(fromFile.recordCount(), 30004) << "a failed load leaves the rows";
    QFile::remove(path);
}

} // namespace

// A link in the file's place, made by someone else, is never written through:
// the save is refused and the link and what it points to stay as they were.
// A file of its own in the place is replaced whole.
TEST(BinaryPacketTest, SaveRefusesALinkInTheFilesPlace)
{
    auto ds = sampleDataSet();
    const QString folder = testenv::makeTempFolder(QStringLiteral("links")) + QLatin1Char('/');
    const QString victim = folder + QStringLiteral("victim.txt");
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("mine\n");
    file.close();
    struct Case { const char *name; QString target; };
    // One link points at an existing file and one at a name that does not exist.
    for (const Case &c : {Case{"to a file", victim}, Case{"to nothing", folder + QStringLiteral("made.txt")}}) {
        SCOPED_TRACE(c.name);
        const QString path = folder + QStringLiteral("VoucherCDS.cds");
        QFile::remove(path);
        ASSERT_TRUE(QFile::link(c.target, path));
        EXPECT_THROW(ds->saveToFile(path, PacketFormat::Binary), DataSetError);
        EXPECT_EQ(QFileInfo(path).symLinkTarget(), c.target);
        // The dangling link's target must not be created by the refused save.
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("made.txt")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("mine\n"));
        file.close();
        // Only victim.txt and the link remain, so the save leaves no temporary file behind.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::System).size(), 2) << "nothing is left beside it";
    }
    const QString own = folder + QStringLiteral("SOBCDS.cds");
    // The renamed file is a plain file, not a link, so saving replaces it and the copy reads the
    // same row count.
    ASSERT_TRUE(file.rename(own));
    ds->saveToFile(own, PacketFormat::Binary);
    ClientDataSet copy(QStringLiteral("CopyCDS"));
    copy.setFieldDefs(sampleFields());
    copy.loadFromFile(own);
    EXPECT_EQ(copy.recordCount(), ds->recordCount());
}
