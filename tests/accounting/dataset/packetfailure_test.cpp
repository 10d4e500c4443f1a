// A bad packet or file must give a clear error and leave the dataset as it was.
#include "datasetexception.h"
#include "packetbuilder.h"
#include "testdataset.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Each test starts from the shared sample dataset on a middle record and keeps its binary save. A
// failed load can then be checked to have left rows, position and content untouched.
class PacketFailureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        target_ = sampleDataSet();
        // Record 3 is the third appended row, whose Code is 0002, and expectUnchanged checks both.
        // A load that rewinds or replaces rows therefore shows up.
        target_->setRecNo(3);
        before_ = target_->saveToBytes(PacketFormat::Binary);
    }

    // Loads and expects an error naming the dataset and containing part.
    void expectRejected(const QByteArray &bytes, const QString &part)
    {
        try {
            // If the load does not throw, the failure is recorded but the test goes on, so the
            // unchanged-state check below still runs.
            target_->loadFromBytes(bytes);
            ADD_FAILURE() << "accepted; expected " << part.toStdString();
        } catch (const DataSetError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("SampleCDS: "))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(part)) << e.message().toStdString();
        }
        expectUnchanged();
    }

    void expectUnchanged()
    {
        EXPECT_TRUE(target_->active());
        EXPECT_EQ(target_->recNo(), 3);
        EXPECT_EQ(target_->fieldByName(QStringLiteral("Code")).asString(), QStringLiteral("0002"));
        // The whole binary save is compared, not only the current record, so a partial load that
        // kept the position but altered other rows or fields still fails.
        EXPECT_EQ(target_->saveToBytes(PacketFormat::Binary), before_);
    }

    // Builds a one-row packet from a separate dataset with the given fields. Its single row is a
    // blank appended record, which is why a load that succeeds gives a record count of 1.
    static QByteArray otherPacket(const FieldDefs &fields)
    {
        ClientDataSet other(QStringLiteral("OtherCDS"));
        other.setFieldDefs(fields);
        other.createDataSet();
        other.append();
        other.post();
        return other.saveToBytes(PacketFormat::Binary);
    }

    std::unique_ptr<ClientDataSet> target_;
    QByteArray before_;
};

TEST_F(PacketFailureTest, EveryTruncationOfAValidPacketIsRejected)
{
    const QByteArray good = before_;
    // Every prefix is tried, from zero bytes up to one byte short of the full packet, so each
    // boundary in the layout is cut once.
    for (qsizetype length = 0; length < good.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_THROW(target_->loadFromBytes(good.left(length)), DataSetError);
    }
    expectUnchanged();
    expectRejected(good.left(good.size() - 1), QStringLiteral("Bad data packet: it ends unexpectedly"));
    expectRejected(good + "x", QStringLiteral("there are bytes after the last row"));
}

TEST_F(PacketFailureTest, GarbageAndDamagedHeadersAreRejected)
{
    // Empty input and plain text both fail recognition outright, so they get the general message
    // rather than the damaged-packet one.
    expectRejected(QByteArray(), QStringLiteral("Not a data packet"));
    expectRejected("hello world", QStringLiteral("Not a data packet"));
    // The garbage file below starts with these same four bytes. The test expects them to pass
    // recognition, so the damage after them is reported as a bad packet.
    expectRejected(QByteArray("\x96\x19\xE0\xBD", 4) + QByteArray(40, '\xff'), QStringLiteral("Bad data packet"));
    QByteArray wrongOffset = before_;
    // Raising this one header byte by one is expected to make the header's row position disagree
    // with the data.
    wrongOffset[22] = char(wrongOffset[22] + 1);
    expectRejected(wrongOffset, QStringLiteral("the rows do not begin where the header says"));
    QByteArray badType = before_;
    // If the column block starts at byte 24, then a one-byte name length, the four bytes of Code
    // and a two-byte width put the type at byte 31.
    const qsizetype typeAt = 24 + 1 + 4 + 2; // first column: name "Code", width, then type
    badType[typeAt] = char(0x0b);
    expectRejected(badType, QStringLiteral("column 'Code' has an unsupported type 11"));
    PacketBuilder badDate;
    badDate.column("Day", 4, 6);
    badDate.row(0, {PacketBuilder::u32(0)});
    expectRejected(badDate.bytes(), QStringLiteral("a date lies outside the years 1 to 9999"));
}

// A damaged column name is not echoed raw: the message the learner sees holds
// printable text only, and a long name is cut short.
TEST_F(PacketFailureTest, ADamagedColumnNameIsShownPrintableAndShort)
{
    QByteArray damaged;
    for (int i = 0; i < 250; ++i)
        damaged.append(char(i % 3 == 0 ? i % 32 : 0x81 + i % 120)); // control bytes among broken GBK
    PacketBuilder binary;
    binary.column(damaged, 4, 0x0b);
    // The XML case pairs a 60-character name with character references for line feed, carriage
    // return and tab. Control characters can therefore also reach the message through entity
    // decoding.
    const QByteArray xml = "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"" + QByteArray(60, 'N') +
                           "&#10;&#13;&#9;\xE9\x94\x9F\xE6\x96\xA4\xE6\x8B\xB7\" fieldtype=\"bin.hex\"/>"
                           "</FIELDS></METADATA></DATAPACKET>";
    for (const QByteArray &packet : {binary.bytes(), xml}) {
        try {
            target_->loadFromBytes(packet);
            ADD_FAILURE() << "accepted a damaged packet";
        } catch (const DataSetError &e) {
            const QString message = e.message();
            // Each character must be printable and must not be the replacement character, so
            // broken bytes are neither passed through nor shown as substitutes.
            for (const QChar c : message)
                EXPECT_TRUE(c.isPrint() && c != QChar::ReplacementCharacter)
                    << "character " << int(c.unicode()) << " in " << message.toStdString();
            // A 250-byte name cannot fit in 120 characters, so this check passes only if the name
            // is shortened.
            EXPECT_LE(message.size(), 120) << message.toStdString();
            EXPECT_TRUE(message.contains(QStringLiteral("unsupported type"))) << message.toStdString();
        }
        expectUnchanged();
    }
}

TEST_F(PacketFailureTest, BrokenXmlIsRejected)
{
    // Each pair is a broken XML packet and a part its error must contain. An unclosed document and
    // a second root element are both expected to cite the XML line. The change log "1 0" has two
    // numbers, which cannot form whole entries, while the bill packet's nine numbers make three.
    const std::pair<const char *, const char *> cases[] = {
        {"<DATAPACKET><METADATA><FIELDS>", "XML line"},
        {"<OTHER/>", "the root element is not DATAPACKET"},
        {"<DATAPACKET Version=\"2.0\"><ROWDATA/></DATAPACKET>", "ROWDATA comes before the field list"},
        {"<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"Code\" fieldtype=\"bin.hex\"/></FIELDS></METADATA></DATAPACKET>",
         "unsupported type 'bin.hex'"},
        {"<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"Count\" fieldtype=\"i4\"/></FIELDS></METADATA>"
         "<ROWDATA><ROW Count=\"x1\"/></ROWDATA></DATAPACKET>",
         "the value 'x1' of field 'Count' is not a valid integer"},
        {"<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"Code\" fieldtype=\"string\" WIDTH=\"6\"/></FIELDS>"
         "<PARAMS CHANGE_LOG=\"1 0\"/></METADATA><ROWDATA><ROW Code=\"1\"/></ROWDATA></DATAPACKET>",
         "the change log does not hold whole entries"},
        {"<DATAPACKET/><DATAPACKET/>", "XML line"},
    };
    for (const auto &[xml, message] : cases)
        expectRejected(QByteArray(xml), QString::fromUtf8(message));
}

TEST_F(PacketFailureTest, APacketWhoseFieldsDoNotMatchIsRejected)
{
    FieldDefs missing = sampleFields();
    // Index 1 of the sample fields is Name, so the packet lacks a field the target declares.
    missing.removeAt(1);
    expectRejected(otherPacket(missing), QStringLiteral("Field 'Name' not found in the data packet"));
    FieldDefs otherType = sampleFields();
    // Index 3 is Count, declared integer, and the packet stores it as float.
    otherType[3].type = FieldType::Float;
    expectRejected(otherPacket(otherType),
                   QStringLiteral("Field 'Count' does not match the data packet: declared integer, the packet has float"));
    FieldDefs otherWidth = sampleFields();
    // Index 0 is Code, declared with width 6.
    otherWidth[0].size = 7;
    expectRejected(otherPacket(otherWidth), QStringLiteral("declared text(6), the packet has text(7)"));

    FieldDefs withoutCalculated = sampleFields();
    // The last sample field is the calculated Caption. Unlike Name above, its absence is accepted,
    // and the load replaces the four sample rows with the packet's one.
    withoutCalculated.removeLast();
    target_->loadFromBytes(otherPacket(withoutCalculated));
    EXPECT_EQ(target_->recordCount(), 1) << "a calculated field may be missing: it is computed";
}

TEST_F(PacketFailureTest, UnreadableFilesAreRejectedWithTheirName)
{
    const QString missing = QDir::tempPath() + QStringLiteral("/tesvora-no-such-file.cds");
    try {
        target_->loadFromFile(missing);
        ADD_FAILURE() << "loaded a missing file";
    } catch (const DataSetError &e) {
        // The message starts with the dataset name and then the path exactly as given.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("SampleCDS: 无法打开文件“%1”：").arg(missing)))
            << e.message().toStdString();
    }
    expectUnchanged();
    EXPECT_THROW(target_->loadFromFile(QDir::tempPath()), DataSetError) << "a folder is not a packet";
    expectUnchanged();

    const QString garbage = QDir::tempPath() + QStringLiteral("/tesvora-garbage.cds");
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file starts with the same four bytes as the damaged header above, so its error is a bad
    // packet, and the message must also carry the file's path.
    file.write("\x96\x19\xE0\xBD garbage");
    file.close();
    try {
        target_->loadFromFile(garbage);
        ADD_FAILURE() << "loaded garbage";
    } catch (const DataSetError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Bad data packet"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(garbage)) << e.message().toStdString();
    }
    expectUnchanged();
    QFile::remove(garbage);
}

TEST(PacketStructureTest, PacketColumnsAreBoundToTheDeclaredFieldsByName)
{
    // The packet columns NAME, Extra and code are matched to the declared Code and Name regardless
    // of case and order. The unmatched Extra is dropped.
    DataPacket packet;
    packet.fields = {FieldDef::text(QStringLiteral("NAME"), 10), FieldDef::text(QStringLiteral("Extra"), 5),
                     FieldDef::text(QStringLiteral("code"), 6)};
    // The second row has a value only for NAME, so its Code has nothing to bind to and reads as
    // invalid.
    packet.rows = {{QStringLiteral("甲方"), QStringLiteral("x"), QStringLiteral("0001")}, {QStringLiteral("乙方")}};
    ClientDataSet ds(QStringLiteral("BoundCDS"));
    ds.setFieldDefs({FieldDef::text(QStringLiteral("Code"), 6), FieldDef::text(QStringLiteral("Name"), 10)});
    ds.loadFromPacket(packet);
    ASSERT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.valueAt(0, 0).toString(), QStringLiteral("0001"));
    EXPECT_EQ(ds.valueAt(0, 1).toString(), QStringLiteral("甲方"));
    EXPECT_FALSE(ds.valueAt(1, 0).isValid());
    EXPECT_EQ(ds.valueAt(1, 1).toString(), QStringLiteral("乙方"));
}

TEST(PacketStructureTest, ADataSetWithoutDeclaredFieldsTakesThePacketsFields)
{
    auto source = sampleDataSet();
    ClientDataSet open(QStringLiteral("OpenCDS"));
    // The dataset declares no fields, so the packet supplies all seven, the calculated Caption
    // included, along with their widths.
    open.loadFromBytes(source->saveToBytes(PacketFormat::Binary));
    ASSERT_EQ(open.fields().size(), sampleFields().size());
    EXPECT_EQ(open.fields()[1].name, QStringLiteral("Name"));
    EXPECT_EQ(open.fields()[1].size, 10);
    EXPECT_EQ(open.recordCount(), 4);
}

} // namespace
