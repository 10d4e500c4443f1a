// Question data packets built from readable JSON load into the data module.
#include "datasetexception.h"
#include "packetsource.h"
#include "tdm.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Saves the packet in a temp folder under the given name and lets the data module load it through
// setDataSet. Callers pick .xml or .cds to match the packet's form.
void loadInto(TDM &dm, ClientDataSet *dataSet, const QByteArray &packet, const QString &name)
{
    const QString path = QDir(testenv::makeTempFolder(QStringLiteral("packets"))).filePath(name);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(packet);
    file.close();
    dm.setDataSet(dataSet, path);
}

// One JSON source is built both as a binary packet and as XML. DepartmentCDS has its own fields,
// so rows only supply values, and a row without DName loads as null.
TEST(PacketSource, DeclaredFieldsBinaryAndXmlLoadIntoTheDataModule)
{
    const QByteArray json = R"({"dataset": "DepartmentCDS",
        "rows": [{"DID": "01", "DName": "财务部"}, {"DID": "02"}]})";
    for (bool xml : {false, true}) {
        TDM dm;
        // The XML form starts with an XML declaration; the binary form does not.
        const QByteArray packet = packetsource::build(json, xml);
        EXPECT_EQ(packet.startsWith("<?xml"), xml);
        loadInto(dm, dm.DepartmentCDS, packet, xml ? QStringLiteral("d.xml") : QStringLiteral("d.cds"));
        ASSERT_EQ(dm.DepartmentCDS->recordCount(), 2);
        dm.DepartmentCDS->first();
        EXPECT_EQ(dm.DepartmentCDS->fieldByName(QStringLiteral("DName")).asString(), QStringLiteral("财务部"));
        dm.DepartmentCDS->next();
        EXPECT_TRUE(dm.DepartmentCDS->fieldByName(QStringLiteral("DName")).isNull());
    }
}

// UserNameCDS takes its field list from the source's "fields" entry, including the name, type and
// width.
TEST(PacketSource, DataSetWithoutDeclaredFieldsTakesTheSourcesFields)
{
    TDM dm;
    const QByteArray packet = packetsource::build(R"({"dataset": "UserNameCDS",
        "fields": [{"name": "username", "type": "text", "width": 30}],
        "rows": [{"username": "王芳"}]})", false);
    loadInto(dm, dm.UserNameCDS, packet, QStringLiteral("u.cds"));
    ASSERT_EQ(dm.UserNameCDS->recordCount(), 1);
    EXPECT_EQ(dm.UserNameCDS->fieldByName(QStringLiteral("username")).asString(), QStringLiteral("王芳"));
}

// Each bad source raises DataSetError naming its fault. Rows are numbered from 1, so the second
// row is reported as "row 2".
TEST(PacketSource, MistakesInTheSourceAreNamed)
{
    const struct {
        const char *json;
        const char *message;
    } cases[] = {
        {"{", "not a JSON object"},
        {R"({"dataset": "NoSuchCDS", "rows": []})", "no dataset 'NoSuchCDS'"},
        {R"({"dataset": "DepartmentCDS", "rows": [{"DID": "01"}, {"Name": "x"}]})", "row 2: no field 'Name'"},
        {R"({"dataset": "X", "fields": [{"name": "a", "type": "money"}]})", "unknown field type 'money'"},
    };
    for (const auto &c : cases) {
        try {
            packetsource::build(c.json, false);
            // Runs only when build accepted the source, and lets the other cases continue.
            ADD_FAILURE() << c.json;
        } catch (const DataSetError &error) {
            EXPECT_TRUE(error.message().contains(QLatin1String(c.message))) << error.message().toStdString();
        }
    }
}

} // namespace
