/*
 * Tests the XML form of data packets: reading a hand-written packet with a change log, decoding
 * entities and timestamps, and round trips through datapacket::write and through a dataset's
 * saveToBytes. The dataset tests also check that loadFromBytes tells binary from XML by content,
 * even with a UTF-8 byte order mark in front.
 */
#include "datapacket.h"
#include "testdataset.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// The change log holds nine numbers, which make three entries. The test below expects two rows to
// remain: the second ROW, and the third, which replaces the first and comes last.
const char *billPacket = R"(<?xml version="1.0" standalone="yes"?>
<DATAPACKET Version="2.0"><METADATA><FIELDS>
<FIELD attrname="TName" fieldtype="string" WIDTH="50"/>
<FIELD attrname="PayDate" fieldtype="date"/>
<FIELD attrname="Sum" fieldtype="r8"/>
<FIELD attrname="Days" fieldtype="i4"/>
<FIELD attrname="FMain" fieldtype="boolean"/>
<FIELD attrname="DateAdded" fieldtype="dateTime"/>
</FIELDS><PARAMS CHANGE_LOG="1 0 4 2 0 4 3 1 8"/></METADATA>
<ROWDATA>
<ROW RowState="4" TName="天津&amp;宏达" PayDate="20141016" Sum="20000" Days="30" FMain="TRUE" DateAdded="20141001T08:30:00000"/>
<ROW RowState="4" TName="第二行" Sum="3400.5" FMain="FALSE"/>
<ROW RowState="8" TName="修改后" PayDate="20141017" Sum="-1" FMain="True"/>
</ROWDATA></DATAPACKET>
)";

TEST(XmlPacketTest, ReadsFieldsValuesAndTheChangeLog)
{
    const DataPacket packet = datapacket::read(QByteArray(billPacket));
    ASSERT_EQ(packet.fields.size(), 6);
    EXPECT_EQ(packet.fields[0].size, 50);
    EXPECT_EQ(packet.fields[2].type, FieldType::Float);
    EXPECT_EQ(packet.fields[5].type, FieldType::DateTime);
    ASSERT_EQ(packet.rows.size(), 2u) << "row 1 was replaced by row 3";
    EXPECT_EQ(packet.rows[0][0].toString(), QStringLiteral("第二行"));
    // PayDate is absent from the second ROW, so it reads as null rather than as a default date.
    EXPECT_TRUE(packet.rows[0][1].isNull());
    EXPECT_DOUBLE_EQ(packet.rows[0][2].toDouble(), 3400.5);
    EXPECT_FALSE(packet.rows[0][4].toBool());
    EXPECT_EQ(packet.rows[1][0].toString(), QStringLiteral("修改后"));
    EXPECT_EQ(packet.rows[1][1].toDate(), QDate(2014, 10, 17));
    // Both FALSE and True are read as booleans, so the case of the spelling does not matter.
    EXPECT_TRUE(packet.rows[1][4].toBool());
}

TEST(XmlPacketTest, ValuesOfEveryKindSurviveWriteAndRead)
{
    const char *replacedRow = R"(<?xml version="1.0" standalone="yes"?>
<DATAPACKET Version="2.0"><METADATA><FIELDS>
<FIELD attrname="TName" fieldtype="string" WIDTH="50"/><FIELD attrname="DateAdded" fieldtype="dateTime"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
<ROW TName="天津&amp;宏达 &quot;一&quot;" DateAdded="20141001T08:30:00000"/></ROWDATA></DATAPACKET>)";
    const DataPacket packet = datapacket::read(QByteArray(replacedRow));
    ASSERT_EQ(packet.rows.size(), 1u);
    EXPECT_EQ(packet.rows[0][0].toString(), QStringLiteral("天津&宏达 \"一\""));
    // The compact stamp 20141001T08:30:00000 is read as 08:30 in UTC.
    EXPECT_EQ(packet.rows[0][1].toDateTime(), QDateTime(QDate(2014, 10, 1), QTime(8, 30), Qt::UTC));
    const QByteArray written = datapacket::write(packet, PacketFormat::Xml);
    const DataPacket again = datapacket::read(written);
    // Only the row is compared. The write must keep the decoded quotes and ampersand and the UTC
    // time exact.
    EXPECT_EQ(again.rows[0], packet.rows[0]);
}

TEST(XmlPacketTest, DataSetSavesUtf8XmlThatLoadsBackTheSame)
{
    auto ds = sampleDataSet();
    ds->edit();
    // The new Name holds every XML special character and a line feed, all of which the writer must
    // escape.
    ds->fieldByName(QStringLiteral("Name")).setValue(QStringLiteral("a<b>&'\"\n"));
    ds->post();
    const QByteArray xml = ds->saveToBytes(PacketFormat::Xml);
    EXPECT_TRUE(xml.startsWith(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)")) << xml.left(80).data();
    EXPECT_TRUE(xml.contains(QStringLiteral("乙方").toUtf8()));
    EXPECT_TRUE(xml.contains(R"(<FIELD attrname="Name" fieldtype="string" WIDTH="10"/>)"));
    ClientDataSet copy(QStringLiteral("CopyCDS"));
    copy.setFieldDefs(sampleFields());
    copy.loadFromBytes(xml);
    // Saving again gives byte-identical XML, and the binary save matches the original's, so
    // nothing is lost by going through XML.
    EXPECT_EQ(copy.saveToBytes(PacketFormat::Xml), xml);
    EXPECT_EQ(copy.saveToBytes(PacketFormat::Binary), ds->saveToBytes(PacketFormat::Binary));
    copy.first();
    EXPECT_EQ(copy.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("a<b>&'\"\n"));
}

TEST(XmlPacketTest, TheFormatIsRecognisedByContentNotByName)
{
    auto ds = sampleDataSet();
    ClientDataSet copy(QStringLiteral("CopyCDS"));
    copy.setFieldDefs(sampleFields());
    copy.loadFromBytes("\xEF\xBB\xBF" + ds->saveToBytes(PacketFormat::Xml));
    EXPECT_EQ(copy.recordCount(), 4);
    // Loading the binary packet into the same dataset replaces its rows, so the count stays 4
    // rather than becoming 8.
    copy.loadFromBytes(ds->saveToBytes(PacketFormat::Binary));
    EXPECT_EQ(copy.recordCount(), 4);
}

} // namespace
