/*
 * Tests for AnswerScriptHost, which runs the JavaScript file named after a table against that
 * table's ClientDataSet and returns what the script leaves in answerstr. They also cover
 * setDoanswerTxt, which fills each record's DoAnswer this way and looks datasets up by name. The
 * fixture builds a three-row VoucherCDS and writes scripts into a temporary folder, and run and
 * failure wrap one call each. The script reads a copy of the dataset from its first row,
 * unfiltered and with unposted edits shown, and the learner's dataset keeps its row, filter and
 * state. The tests also cover trimmed texts, read-only other datasets, the helper routines, and
 * every failure, including a timeout, arriving as AnswerError.
 */
#include "answererror.h"
#include "answerscripthost.h"
#include "clientdataset.h"
#include "gbk.h"
#include "doanswer.h"
#include "scripthelpers.h"
#include "testenv.h"

#include <QDate>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

class AnswerScriptTest : public ::testing::Test
{
protected:
    // Row 1 is voucher 0001 debiting 6601 with 0.1, and row 2 is 0001 crediting 1001 with a null
    // amount. Row 3 is 0002 debiting 1002-01 with 0.2, and FMain marks the two debit rows. first()
    // makes row 1 current, which several tests later expect to find restored.
    void SetUp() override
    {
        folder = testenv::makeTempFolder(QStringLiteral("scripts")) + QLatin1Char('/');
        vouchers.setFieldDefs({
            FieldDef::text(QStringLiteral("FNUM"), 6),
            FieldDef::of(QStringLiteral("FDATE"), FieldType::Date),
            FieldDef::text(QStringLiteral("FACCTSUB"), 20),
            FieldDef::text(QStringLiteral("FDC"), 1),
            FieldDef::of(QStringLiteral("FDEBIT"), FieldType::Extended),
            FieldDef::of(QStringLiteral("FMain"), FieldType::Boolean),
        });
        vouchers.createDataSet();
        vouchers.appendRecord({QStringLiteral("0001"), QDate(2014, 12, 8), QStringLiteral("6601 销售费用"),
                               QStringLiteral("D"), 0.1, true});
        vouchers.appendRecord({QStringLiteral("0001"), QDate(2014, 12, 8), QStringLiteral("1001 库存现金"),
                               QStringLiteral("C"), QVariant(), false});
        vouchers.appendRecord({QStringLiteral("0002"), QDate(2014, 12, 15), QStringLiteral("1002-01 工行存款"),
                               QStringLiteral("D"), 0.2, true});
        vouchers.first();
    }

    // QFile's WriteOnly truncates, so writing the same name again replaces the earlier script. The
    // path is returned for the host.
    QString script(const QString &name, const QString &text)
    {
        const QString path = folder + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return path;
    }

    // The script is always saved as VoucherCDS.js, the file the host looks for when given the
    // table VoucherCDS.
    QString run(const QString &text, ClientDataSet *dataSet)
    {
        return AnswerScriptHost::getDoAnswerByScript(QStringLiteral("VoucherCDS"), dataSet,
                                                     script(QStringLiteral("VoucherCDS.js"), text));
    }

    // A marker replaces the message when nothing is thrown, so a test can compare the result
    // either way.
    QString failure(const QString &text, ClientDataSet *dataSet)
    {
        try {
            run(text, dataSet);
        } catch (const AnswerError &error) {
            return error.message();
        }
        return QStringLiteral("<no error>");
    }

    QString folder;
    ClientDataSet vouchers{QStringLiteral("VoucherCDS")};
};

// Only the debit rows 1 and 3 are summed. Copy is 1-based, so Copy(s, 1, 4) takes the four-digit
// subject code.
TEST_F(AnswerScriptTest, ScriptWalksTheDatasetAndLeavesItsAnswerInAnswerstr)
{
    const QString answer = run(QStringLiteral(R"(
        var total = 0, subjects = [];
        VoucherCDS.First();
        while (!VoucherCDS.Eof) {
            if (VoucherCDS.FieldByName('FDC').AsString == 'D') {
                total += VoucherCDS.FieldByName('FDEBIT').AsFloat;
                subjects.push(Copy(VoucherCDS.FieldByName('FACCTSUB').AsString, 1, 4));
            }
            VoucherCDS.Next();
        }
        answerstr = VoucherCDS.RecordCount + ',' + FloatToStr(total) + ',' + subjects.join('/');
    )"), &vouchers);
    // 0.1 + 0.2 written with 15 significant digits, as the question authors expect.
    EXPECT_EQ(answer, QStringLiteral("3,0.3,6601/1002"));
}

TEST_F(AnswerScriptTest, ReadersLocateAndFilterSeeTheDatasetAsItIs)
{
    const QString answer = run(QStringLiteral(R"(
        var parts = [];
        parts.push(VoucherCDS.Locate('FNUM;FDC', ['0001', 'C']));
        var f = VoucherCDS.FieldByName('FDEBIT');
        parts.push(f.IsNull, f.AsFloat, VoucherCDS.FieldByName('FMain').AsBoolean);
        parts.push(DateToStr(VoucherCDS.FieldByName('FDATE').AsDateTime));
        parts.push(VoucherCDS.Locate('FNUM', '0002'));
        parts.push(FormatDateTime('yyyy年m月d日', VoucherCDS.FieldByName('FDATE').AsDateTime));
        parts.push(MonthOf(StrToDate('2014-1-5')));
        parts.push(VoucherCDS.Locate('FACCTSUB', '1002', ['loPartialKey']));
        parts.push(VoucherCDS.Locate('FNUM', '0009'));
        VoucherCDS.Filter = "FMain=true";
        VoucherCDS.Filtered = true;
        parts.push(VoucherCDS.RecordCount);
        parts.push(FormatFloat('#,##0.00', 46800), IntToStr(StrToInt(' 12 ')), Pos('存', '工行存款'));
        answerstr = parts.join('|');
    )"), &vouchers);
    // Locate with a field list and an array finds row 2, whose null FDEBIT reads IsNull true,
    // AsFloat 0 and FMain false. loPartialKey matches "1002" as a prefix of the row 3 subject, and
    // 0009 is not found. The filter FMain=true leaves 2 rows. StrToInt ignores the surrounding
    // blanks, and Pos is 1-based, finding 存 third in 工行存款.
    EXPECT_EQ(answer, QStringLiteral("true|true|0|false|2014-12-08|true|2014年12月15日|1|true|false|2|46,800.00|12|3"));
    // The script worked on a copy: the learner's dataset keeps its filter and row.
    EXPECT_FALSE(vouchers.filtered());
    EXPECT_EQ(vouchers.recordCount(), 3);
    EXPECT_EQ(vouchers.recNo(), 1);
}

// What the learner's forms leave on a dataset (a filter, an order, a current
// row, an unfinished edit or an empty started row) does not change what the
// script reads, and the script's walk does not change the learner's screen.
TEST_F(AnswerScriptTest, AnswerDoesNotDependOnWhatTheScreenLeftOnTheDataset)
{
    // The walk records RecordCount, RecNo and Filtered before stepping, then FNUM+FDC of every
    // row, then whether Locate finds the cash row. The untouched dataset gives the reference
    // result.
    const QString walk = QStringLiteral(R"(
        var rows = [];
        rows.push(VoucherCDS.RecordCount, VoucherCDS.RecNo, VoucherCDS.Filtered);
        while (!VoucherCDS.Eof) {
            rows.push(VoucherCDS.FieldByName('FNUM').AsString + VoucherCDS.FieldByName('FDC').AsString);
            VoucherCDS.Next();
        }
        answerstr = rows.join(' ') + ' ' + VoucherCDS.Locate('FACCTSUB', '1001 库存现金');
    )");
    const QString clean = run(walk, &vouchers);
    EXPECT_EQ(clean, QStringLiteral("3 1 false 0001D 0001C 0002D true"));

    const struct {
        const char *name;
        std::function<void(ClientDataSet &)> leave;
    } screens[] = {
        {"a filter", [](ClientDataSet &d) { d.setFilter(QStringLiteral("FMain=true")); d.setFiltered(true); }},
        {"the last row current", [](ClientDataSet &d) { d.last(); }},
        {"an empty started row", [](ClientDataSet &d) { d.append(); }},
        {"a filter hiding every row", [](ClientDataSet &d) { d.setFilter(QStringLiteral("FDC='X'")); d.setFiltered(true); }},
    };
    for (const auto &screen : screens) {
        // Each case gets its own dataset loaded from a binary packet of vouchers, so one case's
        // filter or appended row cannot reach the next or the fixture.
        ClientDataSet left(QStringLiteral("VoucherCDS"));
        left.setFieldDefs(vouchers.fields());
        left.loadFromBytes(vouchers.saveToBytes(PacketFormat::Binary));
        screen.leave(left);
        // Row and state are kept so the run can be shown to restore both. The appended empty row
        // must still be unposted afterwards.
        const int rowBefore = left.recNo();
        const auto stateBefore = left.state();
        EXPECT_EQ(run(walk, &left), clean) << screen.name;
        EXPECT_EQ(left.recNo(), rowBefore) << screen.name;
        EXPECT_EQ(left.state(), stateBefore) << screen.name << ": the learner's unfinished row stays";
    }

    // A value typed into a row and shown, but not yet posted, counts as shown.
    vouchers.setRecNo(2);
    vouchers.edit();
    vouchers.fieldByName(QStringLiteral("FDC")).setValue(QStringLiteral("D"));
    // The typed D on row 2 reads as 0001D, and the edit stays open on row 2 after the run.
    EXPECT_EQ(run(walk, &vouchers), QStringLiteral("3 1 false 0001D 0001D 0002D true"));
    EXPECT_EQ(vouchers.state(), ClientDataSet::State::Edit);
    EXPECT_EQ(vouchers.recNo(), 2);
}

TEST_F(AnswerScriptTest, NullDatasetWhenTheDataModuleHasNone)
{
    // With no dataset the name is bound to null rather than left undefined, so a script can test
    // for it.
    EXPECT_EQ(run(QStringLiteral("answerstr = (VoucherCDS === null) ? 'none' : 'some';"), nullptr),
              QStringLiteral("none"));
    // A script that uses it anyway fails with the engine's message.
    EXPECT_TRUE(failure(QStringLiteral("answerstr = VoucherCDS.RecordCount;"), nullptr).contains(QStringLiteral("null")));
}

TEST_F(AnswerScriptTest, AnswerstrStartsEmptyAndNoScriptGivesEmpty)
{
    // In JavaScript, undefined + 'x' would give "undefinedx", so the result "x" shows answerstr
    // starts as an empty string.
    EXPECT_EQ(run(QStringLiteral("var unused = 1;"), &vouchers), QString());
    EXPECT_EQ(run(QStringLiteral("answerstr += 'x';"), &vouchers), QStringLiteral("x"));
    // The folder holds no AreaCDS.js, and a missing script gives an empty answer instead of an
    // error.
    EXPECT_EQ(AnswerScriptHost::getDoAnswerByScript(QStringLiteral("VoucherCDS"), &vouchers,
                                                    folder + QStringLiteral("AreaCDS.js")),
              QString());
}

TEST_F(AnswerScriptTest, FailuresCarryTheScriptsMessage)
{
    // The leading newline puts the throw on the second line, so the message must carry both the
    // file name and that line number.
    EXPECT_TRUE(failure(QStringLiteral("\nthrow new Error('期末余额不平');"), &vouchers)
                    .contains(QStringLiteral("VoucherCDS.js (line 2): Error: 期末余额不平")));
    // A thrown plain string, not an Error object, still reaches the message as its text.
    EXPECT_TRUE(failure(QStringLiteral("throw '余额不平';"), &vouchers).contains(QStringLiteral("余额不平")));
    EXPECT_TRUE(failure(QStringLiteral("answerstr = VoucherCDS.FieldByName('NOPE').AsString;"), &vouchers)
                    .contains(QStringLiteral("NOPE")));
    // StrToInt rejects text that is not a number and quotes it in the message.
    EXPECT_TRUE(failure(QStringLiteral("answerstr = StrToInt('abc');"), &vouchers)
                    .contains(QStringLiteral("'abc' is not a valid integer value")));
    EXPECT_TRUE(failure(QStringLiteral("answerstr = ;"), &vouchers).contains(QStringLiteral("SyntaxError")));
    // A closed dataset refuses row operations with the dataset's own error.
    vouchers.close();
    EXPECT_NE(failure(QStringLiteral("VoucherCDS.First();"), &vouchers), QStringLiteral("<no error>"));
}

TEST_F(AnswerScriptTest, ComputationFillsEveryDefinitionAndStopsAtAFailingScript)
{
    // The script steps from row 1 to row 2 and answers its RecNo. A "2" for both records shows
    // each run starts at row 1 on its own copy.
    script(QStringLiteral("VoucherCDS.js"), QStringLiteral("VoucherCDS.Next(); answerstr = VoucherCDS.RecNo;"));
    script(QStringLiteral("Broken.js"), QStringLiteral("throw new Error('bad');"));
    // There are two records on VoucherCDS, one on AreaCDS, which has no script, and one on Broken,
    // whose script throws.
    QList<TAnswerRecord> answers(4);
    answers[0].TableName = QStringLiteral("VoucherCDS");
    answers[1].TableName = QStringLiteral("VoucherCDS");
    answers[2].TableName = QStringLiteral("AreaCDS"); // no script: empty answer
    // Presetting DoAnswer shows that a missing script overwrites it with the empty answer.
    answers[2].DoAnswer = QStringLiteral("from the file");
    answers[3].TableName = QStringLiteral("Broken");
    QStringList looked;
    // The lookup logs every name asked for, so the test can check the order, including that Broken
    // was looked up before its script failed.
    const DataSetLookup lookup = [&](const QString &name) -> ClientDataSet * {
        looked << name;
        return name == QLatin1String("VoucherCDS") ? &vouchers : nullptr;
    };
    // The failure stops the computation, but the records computed before it keep their answers.
    EXPECT_THROW(setDoanswerTxt(answers, folder, lookup), AnswerError);
    // Each run reads the dataset afresh: the row the first run moved to
    // neither changes the second answer nor stays on the learner's dataset.
    EXPECT_EQ(answers[0].DoAnswer, QStringLiteral("2"));
    EXPECT_EQ(answers[1].DoAnswer, QStringLiteral("2"));
    EXPECT_EQ(vouchers.recNo(), 1);
    EXPECT_EQ(answers[2].DoAnswer, QString());
    EXPECT_EQ(looked, (QStringList{QStringLiteral("VoucherCDS"), QStringLiteral("VoucherCDS"),
                                   QStringLiteral("AreaCDS"), QStringLiteral("Broken")}));
}

struct FloatCase
{
    double value;
    const char *text;
};

TEST(ScriptHelpersFloat, FloatToStrAndFormatFloatWriteNumbersAsTheAuthorsExpect)
{
    QObject scope;
    ScriptHelpers helpers(&scope);
    // 0.1+0.2 is not exactly 0.3 as a double, yet prints as 0.3 with 15 significant digits. Very
    // large and very small values switch to exponent form with a capital E, no plus sign and no
    // leading zeros.
    for (const FloatCase &c : {FloatCase{46800, "46800"}, FloatCase{0.1 + 0.2, "0.3"}, FloatCase{-3000.5, "-3000.5"},
                               FloatCase{1e20, "1E20"}, FloatCase{0.00001, "1E-5"}, FloatCase{0, "0"}})
        EXPECT_EQ(helpers.FloatToStr(c.value), QLatin1String(c.text)) << c.value;
    // A 0 in the pattern forces a digit, # drops trailing zeros and a comma groups thousands. The
    // pattern "0" rounds 1234.4 to 1234.
    EXPECT_EQ(helpers.FormatFloat(QStringLiteral("0.00"), 2.5), QStringLiteral("2.50"));
    EXPECT_EQ(helpers.FormatFloat(QStringLiteral("0.##"), 2.5), QStringLiteral("2.5"));
    EXPECT_EQ(helpers.FormatFloat(QStringLiteral("0"), 1234.4), QStringLiteral("1234"));
    EXPECT_EQ(helpers.FormatFloat(QStringLiteral("#,##0.00"), -1234567.891), QStringLiteral("-1,234,567.89"));
    // Copy counts characters from 1: after the eight characters "1002-01 ", position 9 is 工. A
    // start past the end gives an empty text.
    EXPECT_EQ(helpers.Copy(QStringLiteral("1002-01 工行存款"), 9, 2), QStringLiteral("工行"));
    EXPECT_EQ(helpers.Copy(QStringLiteral("abc"), 5, 2), QString());
}

// Question files come in GBK as often as in UTF-8: the same script in both
// gives the same answer, Chinese literals included.
TEST_F(AnswerScriptTest, GbkScriptGivesTheSameAnswerAsItsUtf8Twin)
{
    // The Chinese literals make the result depend on reading the file in the right encoding.
    const QString text = QStringLiteral(
        "VoucherCDS.Locate('FACCTSUB', '1002-01 工行存款');\n"
        "answerstr = '借方：' + VoucherCDS.FieldByName('FACCTSUB').AsString + '，共' + VoucherCDS.RecordCount + '行';");
    const QString utf8 = run(text, &vouchers);
    QFile file(folder + QStringLiteral("VoucherCDS.js"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(gbk::encode(text));
    file.close();
    // The fixture dataset is put back on row 1 so that both runs start alike.
    vouchers.first();
    const QString fromGbk = AnswerScriptHost::getDoAnswerByScript(QStringLiteral("VoucherCDS"), &vouchers,
                                                                  folder + QStringLiteral("VoucherCDS.js"));
    EXPECT_EQ(utf8, QStringLiteral("借方：1002-01 工行存款，共3行"));
    EXPECT_EQ(fromGbk, utf8);
}

TEST_F(AnswerScriptTest, FieldsAreEnumeratedByNumberAndFoundByName)
{
    // Fields(i) counts from 0 to FieldCount-1 in definition order. FindField ignores case, so
    // 'fdc' finds FDC, and it gives null for an unknown name.
    EXPECT_EQ(run(QStringLiteral(R"(
        var names = [];
        for (var i = 0; i < VoucherCDS.FieldCount; ++i)
            names.push(VoucherCDS.Fields(i).FieldName);
        answerstr = names.join(';') + '|' + VoucherCDS.FindField('fdc').AsString + '|' + (VoucherCDS.FindField('None') === null);
    )"), &vouchers),
              QStringLiteral("FNUM;FDATE;FACCTSUB;FDC;FDEBIT;FMain|D|true"));
    // There are six fields, so index 6 is one past the end.
    EXPECT_TRUE(failure(QStringLiteral("VoucherCDS.Fields(6);"), &vouchers).contains(QStringLiteral("out of bounds")));
}

// Other datasets are read by name; their filters cannot be changed.
TEST_F(AnswerScriptTest, OtherDataSetsAreReadOnlyByName)
{
    // This dataset is reachable only through the lookup passed to getDoAnswerByScript, not under
    // its own name.
    ClientDataSet login(QStringLiteral("LoginAccountCDS"));
    login.setFieldDefs({FieldDef::text(QStringLiteral("loginname"), 30)});
    login.createDataSet();
    login.appendRecord({QStringLiteral("王芳")});
    login.appendRecord({QStringLiteral("李明")});
    login.first();
    const DataSetLookup lookup = [&](const QString &name) -> ClientDataSet * {
        return name == QLatin1String("LoginAccountCDS") ? &login : nullptr;
    };
    const auto runWith = [&](const QString &text) {
        return AnswerScriptHost::getDoAnswerByScript(QStringLiteral("VoucherCDS"), &vouchers,
                                                     script(QStringLiteral("VoucherCDS.js"), text), lookup);
    };
    // DataSet(name) returns a wrapper, or null for an unknown name. Last moves the wrapper to 李明.
    EXPECT_EQ(runWith(QStringLiteral("var l = DataSet('LoginAccountCDS'); l.Last();"
                                     "answerstr = l.FieldByName('loginname').AsString + (DataSet('X') === null);")),
              QStringLiteral("李明true"));
    EXPECT_EQ(login.recNo(), 1) << "the row the script moved to is put back";
    try {
        // Assigning Filter on a dataset reached through DataSet throws instead of changing it.
        runWith(QStringLiteral("DataSet('LoginAccountCDS').Filter = \"loginname='x'\";"));
        ADD_FAILURE() << "a read-only dataset took a filter";
    } catch (const AnswerError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("Dataset LoginAccountCDS is read only")))
            << error.message().toStdString();
    }
    EXPECT_EQ(login.filter(), QString());
}

// Texts stored with blanks at their ends (a summary or name copied with a
// blank) are read trimmed by every script, through every reader: AsString and
// Value, Locate and Filter, the script's own dataset and the others; the
// datasets themselves keep what was stored. A trimmed key of the index order
// that moves its row still leaves every row trimmed.
TEST_F(AnswerScriptTest, ScriptsReadTextsWithoutBlanksAtTheirEnds)
{
    // With the index on FNUM, changing row 3's key to " 0000" moves it to the front. Trimmed to
    // "0000" it still sorts first, so the walk starts with it.
    vouchers.setIndexFieldNames(QStringLiteral("FNUM"));
    vouchers.first();
    vouchers.edit();
    vouchers.fieldByName(QStringLiteral("FACCTSUB")).setValue(QStringLiteral(" 6601 销售费用 "));
    vouchers.post();
    vouchers.last();
    vouchers.edit();
    vouchers.fieldByName(QStringLiteral("FNUM")).setValue(QStringLiteral(" 0000"));
    // A trailing tab counts as a blank and is trimmed like a space.
    vouchers.fieldByName(QStringLiteral("FACCTSUB")).setValue(QStringLiteral("1002-01 工行存款\t"));
    vouchers.post();
    ClientDataSet login(QStringLiteral("LoginAccountCDS"));
    login.setFieldDefs({FieldDef::text(QStringLiteral("loginname"), 30)});
    login.createDataSet();
    login.appendRecord({QStringLiteral("王芳 ")});
    const DataSetLookup lookup = [&](const QString &name) -> ClientDataSet * {
        return name == QLatin1String("LoginAccountCDS") ? &login : nullptr;
    };
    const QString answer = AnswerScriptHost::getDoAnswerByScript(
        QStringLiteral("VoucherCDS"), &vouchers, script(QStringLiteral("VoucherCDS.js"), QStringLiteral(R"(
            var rows = [];
            VoucherCDS.First();
            while (!VoucherCDS.Eof) {
                rows.push('[' + VoucherCDS.FieldByName('FNUM').AsString + '|' +
                          VoucherCDS.FieldByName('FACCTSUB').Value + ']');
                VoucherCDS.Next();
            }
            rows.push(VoucherCDS.Locate('FACCTSUB', '6601 销售费用', []));
            VoucherCDS.Filter = "FACCTSUB='1002-01 工行存款'";
            VoucherCDS.Filtered = true;
            rows.push(VoucherCDS.RecordCount);
            rows.push('[' + DataSet('LoginAccountCDS').FieldByName('loginname').AsString + ']');
            answerstr = rows.join(',');
        )")),
        lookup);
    EXPECT_EQ(answer, QStringLiteral("[0000|1002-01 工行存款],[0001|6601 销售费用],[0001|1001 库存现金],true,1,[王芳]"));
    vouchers.first();
    // The stored values keep their blanks: only what the script reads is trimmed.
    EXPECT_EQ(vouchers.fieldByName(QStringLiteral("FNUM")).asString(), QStringLiteral(" 0000"));
    EXPECT_EQ(login.fieldByName(QStringLiteral("loginname")).asString(), QStringLiteral("王芳 "));
}

TEST_F(AnswerScriptTest, DateRoundingAndTextRoutines)
{
    // IncMonth clamps 31 January plus one month to 28 February, since 2014 is not a leap year, and
    // counts one month when no count is given. RoundTo rounds halves away from zero and gives
    // 2.68, although the nearest double to 2.675 lies just below it. A positive digit count rounds
    // to that power of ten, so 1250 becomes 1300. StringReplace replaces only the first match
    // unless rfReplaceAll is given. AnsiLength counts GBK bytes: 8 single-byte characters plus 4
    // Chinese ones of 2 bytes each make 16, where Length counts 12 characters.
    const struct {
        const char *expression;
        const char *result;
    } cases[] = {
        {"DateToStr(IncMonth(StrToDate('2014-01-31'), 1))", "2014-02-28"},
        {"DateToStr(IncMonth(StrToDate('2014-03-15'), -3))", "2013-12-15"},
        {"DateToStr(IncMonth(StrToDate('2014-12-08')))", "2015-01-08"},
        {"YearOf(Now()) >= 2024", "true"},
        {"RoundTo(2.675, -2)", "2.68"},
        {"RoundTo(-2.675, -2)", "-2.68"},
        {"RoundTo(1234.5, 0)", "1235"},
        {"RoundTo(1250, 2)", "1300"},
        {"StringReplace('a-b-c', '-', '+')", "a+b-c"},
        {"StringReplace('a-b-c', '-', '+', ['rfReplaceAll'])", "a+b+c"},
        {"StringReplace('Ab-ab', 'AB', 'x', ['rfReplaceAll', 'rfIgnoreCase'])", "x-x"},
        {"AnsiLength('1002-01 工行存款')", "16"},
        {"Length('1002-01 工行存款')", "12"},
    };
    // String() turns every result into text, so booleans and numbers compare as strings.
    for (const auto &c : cases)
        EXPECT_EQ(run(QStringLiteral("answerstr = String(%1);").arg(QString::fromUtf8(c.expression)), &vouchers),
                  QString::fromUtf8(c.result))
            << c.expression;
    // An unknown flag is rejected by name instead of being ignored.
    EXPECT_TRUE(failure(QStringLiteral("StringReplace('a', 'a', 'b', ['rfAll']);"), &vouchers)
                    .contains(QStringLiteral("Unknown replace flag 'rfAll'")));
}

// A script caught in a loop is stopped and reported; it must not hang Dobrelo
// and the practice program waiting on it.
TEST_F(AnswerScriptTest, EndlessScriptIsStoppedByTheWatchdog)
{
    // The limit is in milliseconds, so 300 shows as 0.3秒 in the message. Setting 0 afterwards
    // restores the normal limit for the following tests.
    AnswerScriptHost::setTimeLimitForTesting(300);
    const QString message = failure(QStringLiteral("while (true) {}"), &vouchers);
    AnswerScriptHost::setTimeLimitForTesting(0);
    EXPECT_EQ(message, QStringLiteral("答案脚本运行超过0.3秒，已被停止。（VoucherCDS.js）"));
    // After a stopped script the host still runs the next one.
    EXPECT_EQ(run(QStringLiteral("answerstr = 'after';"), &vouchers), QStringLiteral("after"));
}

} // namespace
