/*
 * Checks how TDM::DataModuleCreate swaps the initial rows of its datasets for files read from a
 * question folder, and how setDataSet loads a single file. SetUp saves the files into a temporary
 * folder through the program's own datasets: binary packets, a file that is not a packet, and an
 * XML packet in a subfolder. allNames then maps each dataset to one of these files. The tests read
 * row counts and first-row values back and compare them with the counts the datasets hold before
 * loading. They also check that loading stops at the first file that fails, leaves that dataset
 * closed, and leaves the datasets after it untouched.
 */
#include "datasetexception.h"
#include "tdm.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A question folder below a stand-in for Dobrelo's folder, with data files
// written by the program's own datasets.
class QuestionLoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The trailing slash lets question() and questionFolder() append their parts directly.
        programFolder_ = testenv::makeTempFolder(QStringLiteral("tdm-question")) + QLatin1Char('/');
        // mkpath makes q1 and its sub folder in one call, so departments.xml can be written under
        // sub.
        ASSERT_TRUE(QDir().mkpath(programFolder_ + QStringLiteral("operationdata/q1/sub")));
        // A fresh TDM supplies each dataset's declared fields, so every file written here has the
        // layout DataModuleCreate will load it into.
        TDM source;
        writeRows(source.AccountingCDS, {{QStringLiteral("新建测试帐套")}}, "accounts.cds", PacketFormat::Binary);
        // The second operator row gives only a name; the test expects two rows, with 允许 as
        // authority1 of the first.
        writeRows(source.UserManagerCDS, {{QStringLiteral("张敏"), QStringLiteral("允许")}, {QStringLiteral("李强")}},
                  "operators.cds", PacketFormat::Binary);
        writeRows(source.DepartmentCDS, {{QStringLiteral("09"), QStringLiteral("审计部")}}, "sub/departments.xml",
                  PacketFormat::Xml);
        // Values are positional; after loading, the test expects FGROUPNUM to read 记 0008, built
        // from the first two values.
        writeRows(source.VoucherCDS,
                  {{QStringLiteral("记"), QStringLiteral("0008"), QDate(2014, 12, 31), 1, QStringLiteral("结转"),
                    QStringLiteral("4103 本年利润"), QStringLiteral("D"), 10.0, QVariant(), QVariant(), QVariant(),
                    QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), true}},
                  "vouchers.cds", PacketFormat::Binary);
        // names.cds is written from a dataset with one username field rather than TDM's layout, so
        // the loaded UserNameCDS takes the packet's own fields.
        ClientDataSet names(QStringLiteral("Names"));
        names.loadFromPacket(DataPacket{{FieldDef::text(QStringLiteral("username"), 30)}, {{QStringLiteral("王五")}}});
        names.saveToFile(question(QStringLiteral("names.cds")), PacketFormat::Binary);
        // garbage.cds is named for LoginCDS, which is never read, and is the broken file in the
        // failure cases.
        QFile garbage(question(QStringLiteral("garbage.cds")));
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        garbage.write("not a packet at all");
    }

    // Files written here use forward slashes, while the folder passed to TDM uses backslashes.
    QString question(const QString &name) const { return programFolder_ + QStringLiteral("operationdata/q1/") + name; }

    void writeRows(ClientDataSet *ds, const QList<QVariantList> &rows, const char *name, PacketFormat format)
    {
        // createDataSet runs before the rows are appended, so the file holds only these rows:
        // accounts.cds has 1 row where the initial data has 2.
        ds->createDataSet();
        for (const QVariantList &row : rows)
            ds->appendRecord(row);
        ds->saveToFile(question(QString::fromUtf8(name)), format);
    }

    // The folder as the main form builds it: Dobrelo's folder + "operationdata\<question>\".
    QString questionFolder() const { return programFolder_ + QStringLiteral("operationdata\\q1\\"); }

    // Names are relative to the question folder; DepartmentCDS reaches the sub folder through a
    // backslash.
    static TCDSFileName allNames()
    {
        TCDSFileName names;
        names.AccountingCDS = QStringLiteral("accounts.cds");
        names.UserNameCDS = QStringLiteral("names.cds");
        names.UserManagerCDS = QStringLiteral("operators.cds");
        names.DepartmentCDS = QStringLiteral("sub\\departments.xml");
        names.VoucherCDS = QStringLiteral("vouchers.cds");
        names.LoginCDS = QStringLiteral("garbage.cds"); // never used
        return names;
    }

    QString programFolder_;
};

// Moving to the first row makes the read independent of where loading left the cursor.
QString first(ClientDataSet *ds, const char *field)
{
    ds->first();
    return ds->fieldByName(QString::fromUtf8(field)).asString();
}

TEST_F(QuestionLoadTest, NamedFilesReplaceTheInitialData)
{
    TDM dm;
    dm.DataModuleCreate(questionFolder(), allNames(), QStringLiteral("1"), QStringLiteral("0"));
    EXPECT_EQ(dm.AccountingCDS->recordCount(), 1);
    EXPECT_EQ(first(dm.AccountingCDS, "accountingName"), QStringLiteral("新建测试帐套"));
    EXPECT_EQ(first(dm.UserNameCDS, "username"), QStringLiteral("王五"));
    ASSERT_TRUE(dm.UserManagerCDS->active());
    EXPECT_EQ(dm.UserManagerCDS->recordCount(), 2);
    EXPECT_EQ(first(dm.UserManagerCDS, "authority1"), QStringLiteral("允许"));
    EXPECT_EQ(first(dm.DepartmentCDS, "DName"), QStringLiteral("审计部")) << "a name with a separator, an XML file";
    ASSERT_EQ(dm.VoucherCDS->recordCount(), 1);
    EXPECT_EQ(first(dm.VoucherCDS, "FGROUPNUM"), QStringLiteral("记 0008")) << "display fields recomputed";
    // LoginCDS names the garbage file yet ends up empty and raises no error, so that name is not
    // loaded.
    EXPECT_EQ(dm.LoginCDS->recordCount(), 0);
    // CreditCDS has no name in allNames and keeps its 2 initial rows.
    EXPECT_EQ(dm.CreditCDS->recordCount(), 2);
}

TEST_F(QuestionLoadTest, TheVoucherFileNeedsCheckOutOrChargerSwitchedOn)
{
    // Only exactly "1" in either flag loads vouchers.cds (1 row). "1 " with a space and empty
    // strings count as off and keep the 6 initial rows.
    const std::tuple<const char *, const char *, int> cases[] = {
        {"1", "0", 1}, {"0", "1", 1}, {"1", "1", 1}, {"0", "0", 6}, {"1 ", "", 6}, {"", "", 6}};
    for (const auto &[checkOut, charger, rows] : cases) {
        SCOPED_TRACE(std::string(checkOut) + "/" + charger);
        TDM dm;
        dm.DataModuleCreate(questionFolder(), allNames(), QString::fromUtf8(checkOut), QString::fromUtf8(charger));
        EXPECT_EQ(dm.VoucherCDS->recordCount(), rows);
    }
}

// With a default TCDSFileName every dataset keeps its initial rows, and UserManagerCDS stays
// closed, so append throws.
TEST_F(QuestionLoadTest, EmptyNamesKeepTheInitialDataAndLeaveTheOperatorListClosed)
{
    TDM dm;
    dm.DataModuleCreate(questionFolder(), TCDSFileName{}, QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(dm.AccountingCDS->recordCount(), 2);
    EXPECT_EQ(dm.UserNameCDS->recordCount(), 3);
    EXPECT_FALSE(dm.UserManagerCDS->active());
    // Appending to a closed dataset raises DataSetError rather than opening it.
    EXPECT_THROW(dm.UserManagerCDS->append(), DataSetError);
    EXPECT_EQ(dm.DepartmentCDS->recordCount(), 4);
    EXPECT_EQ(dm.VoucherCDS->recordCount(), 6);
}

struct FailureCase {
    const char *what;
    TCDSFileName names;
    const char *message;
    std::vector<const char *> loaded; // datasets that took their file
    const char *closed;               // the failing one
};

TEST_F(QuestionLoadTest, TheFirstFailingLoadStopsTheRestAndStaysClosed)
{
    // Each case breaks a different dataset further along the load order: a non-packet file, a
    // packet missing the field DID, and a file that does not exist.
    TCDSFileName badNames = allNames();
    badNames.UserNameCDS = QStringLiteral("garbage.cds");
    TCDSFileName mismatch = allNames();
    mismatch.DepartmentCDS = QStringLiteral("accounts.cds");
    TCDSFileName missing = allNames();
    missing.VoucherCDS = QStringLiteral("gone.cds");
    const FailureCase cases[] = {
        {"garbage", badNames, "UserNameCDS: Not a data packet", {"AccountingCDS"}, "UserNameCDS"},
        {"mismatch", mismatch, "DepartmentCDS: Field 'DID' not found in the data packet",
         {"AccountingCDS", "UserNameCDS", "UserManagerCDS"}, "DepartmentCDS"},
        {"missing", missing, "VoucherCDS: 无法打开文件",
         {"AccountingCDS", "UserNameCDS", "UserManagerCDS", "DepartmentCDS"}, "VoucherCDS"},
    };
    // Datasets in load order with their initial row counts; -1 marks UserManagerCDS, which starts
    // closed.
    const std::pair<const char *, int> initialRows[] = {
        {"AccountingCDS", 2}, {"UserNameCDS", 3}, {"UserManagerCDS", -1}, {"DepartmentCDS", 4}, {"VoucherCDS", 6}};
    for (const FailureCase &c : cases) {
        SCOPED_TRACE(c.what);
        TDM dm;
        try {
            dm.DataModuleCreate(questionFolder(), c.names, QStringLiteral("1"), QStringLiteral("1"));
            ADD_FAILURE() << "no error";
        } catch (const DataSetError &e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
        // This turns true once the failing dataset is passed, so every dataset after it must show
        // its initial state.
        bool afterFailure = false;
        for (const auto &[name, rows] : initialRows) {
            // The datasets are found by object name, which matches the member names listed here.
            auto *ds = dm.findChild<ClientDataSet *>(QString::fromUtf8(name));
            if (QString::fromUtf8(name) == QString::fromUtf8(c.closed)) {
                EXPECT_FALSE(ds->active()) << name;
                // The failed dataset stays closed, so even moving to its first row throws.
                EXPECT_THROW(ds->first(), DataSetError) << name;
                afterFailure = true;
                continue;
            }
            const bool loaded = std::find_if(c.loaded.begin(), c.loaded.end(), [&](const char *n) {
                                    return QString::fromUtf8(n) == QString::fromUtf8(name);
                                }) != c.loaded.end();
            // A dataset took its file exactly when it comes before the failing one.
            EXPECT_EQ(loaded, !afterFailure) << name;
            if (!loaded) {
                // Datasets that did not load stay active with their initial counts, or closed in
                // UserManagerCDS's case.
                EXPECT_EQ(ds->active(), rows >= 0) << name << " keeps its initial state";
                if (rows >= 0) {
                    EXPECT_EQ(ds->recordCount(), rows) << name;
                }
            }
        }
    }
}

TEST_F(QuestionLoadTest, SetDataSetReplacesStructureAndRowsWhateverTheFileName)
{
    TDM dm;
    const QString xmlNamedCds = question(QStringLiteral("xml-inside.cds"));
    // The copy gives XML content a .cds name; the load below still reads its 1 row, so the format
    // follows the content, not the extension.
    QFile::copy(question(QStringLiteral("sub/departments.xml")), xmlNamedCds);
    dm.setDataSet(dm.DepartmentCDS, xmlNamedCds);
    EXPECT_EQ(dm.DepartmentCDS->recordCount(), 1);
    dm.setDataSet(dm.UserNameCDS, question(QStringLiteral("accounts.cds")));
    // UserNameCDS takes the first field of the accounts packet.
    EXPECT_EQ(dm.UserNameCDS->fields()[0].name, QStringLiteral("accountingName")) << "no declared fields: the packet's";
    // AreaCDS is closed before the read, so a failed read leaves it closed.
    EXPECT_THROW(dm.setDataSet(dm.AreaCDS, question(QStringLiteral("garbage.cds"))), DataSetError);
    EXPECT_FALSE(dm.AreaCDS->active()) << "closed before loading, so closed after a failure";
}

} // namespace

namespace {

// A data file named with ".." or an absolute path would be read from outside
// the question folder: it is refused like a file that cannot be loaded.
TEST_F(QuestionLoadTest, NamesLeavingTheQuestionFolderAreRefused)
{
    // One parent name, one that climbs out through sub, and one absolute path.
    for (const char *name : {"../accounts.cds", "sub/../../accounts.cds", "/etc/passwd"}) {
        TDM dm;
        TCDSFileName names;
        names.AccountingCDS = QString::fromUtf8(name);
        names.DepartmentCDS = QStringLiteral("sub\\departments.xml");
        try {
            // Empty flags and no voucher name keep vouchers.cds out of this test.
            dm.DataModuleCreate(questionFolder(), names, QString(), QString());
            ADD_FAILURE() << name;
        } catch (const DataSetError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("'%1' is not a file of the question folder").arg(QString::fromUtf8(name)));
        }
        // The refused name raises an error before AccountingCDS changes, and DepartmentCDS, which
        // comes later, is not loaded either.
        EXPECT_EQ(dm.AccountingCDS->recordCount(), 2) << "keeps its initial data";
        EXPECT_EQ(dm.DepartmentCDS->recordCount(), 4) << "the loads after it are skipped";
    }
}

} // namespace
