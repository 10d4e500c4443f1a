/*
 * Tests ClientDataSet on the sample rows, stored as 0003, 0001, 0002 and 0004. The areas covered
 * are the closed state, navigation with bof and eof, the edit, insert, post and cancel cycle, text
 * width, index order, filters, handlers, content copies and signals. Each test builds its own data
 * set, so no state carries between tests. The expectError helper runs an operation and passes only
 * when a DataSetError is thrown whose message contains the given text.
 */
#include "datasetexception.h"
#include "testdataset.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Matching on a substring lets a caller give the whole message, including the "Name: " prefix of
// the data set, or just its tail.
void expectError(const std::function<void()> &operation, const QString &part)
{
    try {
        operation();
        // ADD_FAILURE is not fatal, so a loop that calls this helper goes on to check its
        // remaining operations.
        ADD_FAILURE() << "no error; expected one containing " << part.toStdString();
    } catch (const DataSetError &e) {
        // Exceptions of any other type are not caught here; they escape to gtest, which fails the
        // test.
        EXPECT_TRUE(e.message().contains(part)) << e.message().toStdString();
    }
}

TEST(ClientDataSetTest, RowOperationsOnAClosedDataSetFailWithTheClosedError)
{
    // Field definitions alone do not open the data set, so every row operation below meets the
    // closed state.
    ClientDataSet ds(QStringLiteral("ClosedCDS"));
    ds.setFieldDefs(sampleFields());
    // Each operation is paired with a name so that SCOPED_TRACE shows which one failed.
    const std::pair<const char *, std::function<void()>> operations[] = {
        {"first", [&] { ds.first(); }},
        {"next", [&] { ds.next(); }},
        {"last", [&] { ds.last(); }},
        {"append", [&] { ds.append(); }},
        {"insert", [&] { ds.insert(); }},
        {"edit", [&] { ds.edit(); }},
        {"post", [&] { ds.post(); }},
        {"delete", [&] { ds.deleteRecord(); }},
        {"recordCount", [&] { (void)ds.recordCount(); }},
        {"locate", [&] { ds.locate(QStringLiteral("Code"), {QStringLiteral("1")}); }},
        {"empty", [&] { ds.emptyDataSet(); }},
        {"save", [&] { ds.saveToBytes(PacketFormat::Binary); }},
        {"set value", [&] { ds.fieldByName(QStringLiteral("Code")).setValue(QStringLiteral("1")); }},
    };
    for (const auto &[name, operation] : operations) {
        SCOPED_TRACE(name);
        // The message starts with the data set's own name, followed by ": ".
        expectError(operation, QStringLiteral("ClosedCDS: 数据表未打开，不能进行此操作。"));
    }
    // The failed calls leave the set inactive and empty. Reading a field is still allowed while
    // closed and gives a null value, whereas setting one throws.
    EXPECT_FALSE(ds.active());
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_TRUE(ds.eof());
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("Code")).isNull());
}

TEST(ClientDataSetTest, CloseDropsRowsAndCreateDataSetReopensEmpty)
{
    auto ds = sampleDataSet();
    ds->close();
    EXPECT_FALSE(ds->active());
    // On an empty open set, bof and eof are both true.
    ds->createDataSet();
    EXPECT_EQ(ds->recordCount(), 0);
    EXPECT_TRUE(ds->bof());
    EXPECT_TRUE(ds->eof());
}

TEST(ClientDataSetTest, EditingErrorsNameTheProblem)
{
    auto ds = sampleDataSet();
    // Setting a value in Browse state is refused, and so is a post.
    expectError([&] { ds->fieldByName(QStringLiteral("Code")).setValue(QStringLiteral("9")); },
                QStringLiteral("数据表不在编辑或新增状态。"));
    expectError([&] { ds->post(); }, QStringLiteral("数据表不在编辑或新增状态。"));
    // The unknown-field error comes from fieldByName itself, before any value is set.
    expectError([&] { ds->fieldByName(QStringLiteral("Nope")); }, QStringLiteral("Field 'Nope' not found"));
    ds->edit();
    // The conversion message quotes the rejected input.
    expectError([&] { ds->fieldByName(QStringLiteral("Count")).setValue(QStringLiteral("abc")); },
                QStringLiteral("“abc”不是有效的整数。"));
    // Month 13 makes the date invalid.
    expectError([&] { ds->fieldByName(QStringLiteral("Day")).setValue(QStringLiteral("2014-13-01")); },
                QStringLiteral("不是有效的日期。"));
    // Cancelling first returns the set to Browse, so that emptyDataSet can run; after it,
    // deleteRecord has no row to remove.
    ds->cancel();
    ds->emptyDataSet();
    expectError([&] { ds->deleteRecord(); }, QStringLiteral("数据表中没有数据，不能进行此操作。"));
    ClientDataSet undeclared(QStringLiteral("NoFieldsCDS"));
    // createDataSet needs declared field definitions.
    expectError([&] { undeclared.createDataSet(); }, QStringLiteral("without declared fields"));
}

TEST(ClientDataSetTest, NavigationWalksRowsWithBofAndEof)
{
    auto ds = sampleDataSet();
    EXPECT_TRUE(ds->bof());
    EXPECT_EQ(ds->recNo(), 1);
    // When shownCodes returns, the cursor is on row 4 with eof set, as the next two checks show.
    EXPECT_EQ(shownCodes(*ds), (QStringList{"0003", "0001", "0002", "0004"}));
    EXPECT_TRUE(ds->eof());
    EXPECT_EQ(ds->recNo(), 4);
    // Moving prior clears eof and lands on 0002, the third stored row.
    ds->prior();
    EXPECT_FALSE(ds->eof());
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Code")).asString(), QStringLiteral("0002"));
    ds->first();
    // Prior on the first row keeps recNo at 1 and sets bof.
    ds->prior();
    EXPECT_TRUE(ds->bof());
    EXPECT_EQ(ds->recNo(), 1);
    // last sets eof even though the cursor stands on a real row.
    ds->last();
    EXPECT_TRUE(ds->eof());
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Code")).asString(), QStringLiteral("0004"));
}

TEST(ClientDataSetTest, AppendEditPostCancelAndDelete)
{
    auto ds = sampleDataSet();
    // Row 2 in stored order is 0001.
    ds->setRecNo(2);
    ds->append();
    EXPECT_EQ(ds->state(), ClientDataSet::State::Insert);
    ds->fieldByName(QStringLiteral("Code")).setValue(QStringLiteral("0009"));
    // Cancelling an append drops the new row, keeps the count at 4 and returns the cursor to the
    // row that was current before.
    ds->cancel();
    EXPECT_EQ(ds->recordCount(), 4);
    EXPECT_EQ(ds->recNo(), 2) << "cancel returns to the row that was current";

    ds->edit();
    ds->fieldByName(QStringLiteral("Name")).setValue(QStringLiteral("changed"));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("changed"));
    // Cancelling an edit restores the stored Name of 0001.
    ds->cancel();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("乙方"));

    ds->insert(); // before the current row in stored order
    ds->fieldByName(QStringLiteral("Code")).setValue(QStringLiteral("0005"));
    ds->post();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Code")).asString(), QStringLiteral("0005"));
    EXPECT_EQ(shownCodes(*ds), (QStringList{"0003", "0005", "0001", "0002", "0004"}));

    // Row 2 is now 0005. Deleting it makes the next row, 0001, current.
    ds->setRecNo(2);
    ds->deleteRecord();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Code")).asString(), QStringLiteral("0001"));
    ds->last();
    // Deleting the last row, 0004, moves the cursor to the new last row, 0002. The count is 5 - 2
    // = 3.
    ds->deleteRecord();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Code")).asString(), QStringLiteral("0002"));
    EXPECT_EQ(ds->recordCount(), 3);
}

TEST(ClientDataSetTest, NavigatingPostsAPendingEdit)
{
    auto ds = sampleDataSet();
    ds->edit();
    ds->fieldByName(QStringLiteral("Amount")).setValue(99.5);
    // Moving the cursor posts the pending edit implicitly, and the state returns to Browse.
    ds->next();
    EXPECT_EQ(ds->state(), ClientDataSet::State::Browse);
    ds->first();
    EXPECT_DOUBLE_EQ(ds->fieldByName(QStringLiteral("Amount")).asFloat(), 99.5);
}

TEST(ClientDataSetTest, EditOnAnEmptyDataSetAppends)
{
    auto ds = sampleDataSet();
    ds->emptyDataSet();
    // With no row to edit, edit starts an insert instead.
    ds->edit();
    EXPECT_EQ(ds->state(), ClientDataSet::State::Insert);
    ds->fieldByName(QStringLiteral("Code")).setValue(QStringLiteral("1"));
    ds->post();
    EXPECT_EQ(ds->recordCount(), 1);
}

TEST(ClientDataSetTest, TextIsCutToItsWidthInCodePageBytes)
{
    // Each Chinese character here takes two bytes, so six of them (12 bytes) are cut to five. "A"
    // plus five characters is 11 bytes; a cut at 10 would split the last character, so 9 bytes are
    // kept.
    auto ds = sampleDataSet(); // Name: 10 bytes
    ds->edit();
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("ABCDEFGHIJKL"), QStringLiteral("ABCDEFGHIJ")},
        {QStringLiteral("一二三四五六"), QStringLiteral("一二三四五")},
        {QStringLiteral("A一二三四五"), QStringLiteral("A一二三四")}, // never half a character
        {QString(), QString()},
    };
    for (const auto &[given, stored] : cases) {
        ds->fieldByName(QStringLiteral("Name")).setValue(given);
        EXPECT_EQ(ds->fieldByName(QStringLiteral("Name")).asString(), stored);
    }
    // The last case stored a null QString, and the field then reports itself as null.
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("Name")).isNull()) << "the empty text is an empty value";
}

TEST(ClientDataSetTest, FieldTextsAndConversions)
{
    auto ds = sampleDataSet();
    ds->edit();
    // setAsString parses the text by the field type.
    ds->fieldByName(QStringLiteral("Amount")).setAsString(QStringLiteral("46800"));
    ds->fieldByName(QStringLiteral("Day")).setAsString(QStringLiteral("2014-1-5"));
    // 7.0 given to an integer field is stored as 7.
    ds->fieldByName(QStringLiteral("Count")).setValue(7.0);
    ds->post();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Amount")).asString(), QStringLiteral("46800"));
    // The date "2014-1-5" comes back zero-padded.
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Day")).asString(), QStringLiteral("2014-01-05"));
    // Flag was never touched; it still holds row 0003's True.
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Flag")).asString(), QStringLiteral("True"));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Count")).asInteger(), 7);
    // Code has its own display label, while Count falls back to the field name.
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Code")).displayLabel(), QStringLiteral("编码"));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Count")).displayLabel(), QStringLiteral("Count"));
    ds->last();
    // Row 0004 has no Amount, which reads as empty text, but its Flag is set.
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Amount")).asString(), QString());
    EXPECT_FALSE(ds->fieldByName(QStringLiteral("Flag")).isNull());
}

TEST(ClientDataSetTest, IndexOrderSortsAndFollowsEdits)
{
    auto ds = sampleDataSet();
    ds->setIndexFieldNames(QStringLiteral("Code"));
    EXPECT_EQ(shownCodes(*ds), (QStringList{"0001", "0002", "0003", "0004"}));
    ds->setIndexFieldNames(QStringLiteral("Flag;Code"));
    // The order is Flag first, then Code: 0002 has an empty Flag, 0001 is False, and 0003 and 0004
    // are True, ordered by code.
    EXPECT_EQ(shownCodes(*ds), (QStringList{"0002", "0001", "0003", "0004"})) << "empty first, then False, True";

    ds->setIndexFieldNames(QStringLiteral("Code"));
    // Under the Code index, first is 0001. Renaming it to 0010 sends it to the end, and the cursor
    // follows it to recNo 4.
    ds->first();
    ds->edit();
    ds->fieldByName(QStringLiteral("Code")).setValue(QStringLiteral("0010"));
    ds->post();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Code")).asString(), QStringLiteral("0010"))
        << "the posted row stays current after it moves";
    EXPECT_EQ(ds->recNo(), 4);
    // An append under an index is placed by its key, so 0000 becomes row 1.
    ds->append();
    ds->fieldByName(QStringLiteral("Code")).setValue(QStringLiteral("0000"));
    ds->post();
    EXPECT_EQ(ds->recNo(), 1);
    EXPECT_EQ(shownCodes(*ds), (QStringList{"0000", "0002", "0003", "0004", "0010"}));
    expectError([&] { ds->setIndexFieldNames(QStringLiteral("Missing")); }, QStringLiteral("Field 'Missing' not found"));
}

TEST(ClientDataSetTest, RowsPostedAfterOrderAndFilterAreClearedShowInStoredOrder)
{
    auto ds = sampleDataSet();
    ds->setIndexFieldNames(QStringLiteral("Code"));
    ds->setFilter(QStringLiteral("Flag=true"));
    ds->setFiltered(true);
    EXPECT_EQ(shownCodes(*ds), (QStringList{"0003", "0004"}));
    ds->setFiltered(false);
    ds->setIndexFieldNames(QString());
    // Clearing the index brings back the stored order.
    EXPECT_EQ(shownCodes(*ds), (QStringList{"0003", "0001", "0002", "0004"}));

    ds->append();
    ds->fieldByName(QStringLiteral("Code")).setValue(QStringLiteral("0000"));
    ds->post();
    // With no index, an appended row goes to the end, row 5.
    EXPECT_EQ(ds->recNo(), 5);
    ds->setRecNo(2);
    // insert places 0009 before 0001, the current row 2.
    ds->insert();
    ds->fieldByName(QStringLiteral("Code")).setValue(QStringLiteral("0009"));
    ds->post();
    EXPECT_EQ(ds->recNo(), 2);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Code")).asString(), QStringLiteral("0009"));
    // Row 4 is now 0002. The post keeps it at row 4, since stored order does not depend on the
    // edited value.
    ds->setRecNo(4);
    ds->edit();
    ds->fieldByName(QStringLiteral("Name")).setValue(QStringLiteral("丙方"));
    ds->post();
    EXPECT_EQ(ds->recNo(), 4);
    EXPECT_EQ(ds->recordCount(), 6);
    EXPECT_EQ(shownCodes(*ds), (QStringList{"0003", "0009", "0001", "0002", "0004", "0000"}));
    // valueAt is zero-based: row 3 is the fourth shown row (0002), and column 1 is Name.
    EXPECT_EQ(ds->valueAt(3, 1).toString(), QStringLiteral("丙方"));
}

TEST(ClientDataSetTest, AfterInsertHandlerCanCancelTheNewRow)
{
    auto ds = sampleDataSet();
    int calls = 0;
    // The handler runs after both append and insert, hence two calls. Because it cancels, no row
    // is added and the cursor stays on row 3.
    ds->setAfterInsert([&calls](ClientDataSet &d) {
        ++calls;
        d.cancel();
    });
    ds->setRecNo(3);
    ds->append();
    ds->insert();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(ds->state(), ClientDataSet::State::Browse);
    EXPECT_EQ(ds->recordCount(), 4);
    EXPECT_EQ(ds->recNo(), 3);
    // appendRecord fails because the handler has already cancelled the new row before any value is
    // written; the count stays unchanged.
    expectError([&] { ds->appendRecord({QStringLiteral("x")}); }, QStringLiteral("不在编辑或新增状态"));
    EXPECT_EQ(ds->recordCount(), 4);
}

TEST(ClientDataSetTest, CalculatedFieldsAreSetOnPostAndOnlyByTheHandler)
{
    auto ds = sampleDataSet();
    ds->setOnCalcFields([](ClientDataSet &d) {
        if (d.fieldByName(QStringLiteral("Flag")).asBoolean())
            d.fieldByName(QStringLiteral("Caption")).setValue(d.fieldByName(QStringLiteral("Code")).asString() + "!");
    });
    ds->first();
    // The handler does not run on navigation, so rows posted earlier keep a null Caption.
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("Caption")).isNull()) << "rows posted before the handler";
    ds->edit();
    // A post with no changes still runs the handler, so 0003 gets "0003!".
    ds->post();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Caption")).asString(), QStringLiteral("0003!"));
    ds->edit();
    ds->fieldByName(QStringLiteral("Flag")).setValue(false);
    ds->post();
    // Calculated fields are cleared before the handler runs. With Flag false, nothing sets
    // Caption, so it comes out null.
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("Caption")).isNull()) << "recomputed from scratch";

    // A handler that writes a non-calculated field makes the post throw.
    ds->setOnCalcFields([](ClientDataSet &d) { d.fieldByName(QStringLiteral("Code")).setValue(QStringLiteral("x")); });
    ds->edit();
    expectError([&] { ds->post(); }, QStringLiteral("cannot be modified while fields are calculated"));
    EXPECT_EQ(ds->state(), ClientDataSet::State::Edit) << "a failed post keeps the edit";
}

// The copy that answer computations read: every row whatever the filter, in
// the index order, with the values of a pending edit and its calculated
// fields, a started row only when something was put into it; the original
// keeps its filter, cursor and pending row.
TEST(ClientDataSetTest, ContentCopyIgnoresFilterCursorAndEmptyStartedRows)
{
    auto ds = sampleDataSet();
    ds->setOnCalcFields([](ClientDataSet &d) {
        d.fieldByName(QStringLiteral("Caption")).setValue(d.fieldByName(QStringLiteral("Name")).asString() + "!");
    });
    ds->setIndexFieldNames(QStringLiteral("Code"));
    // The filter leaves only 0003 shown; the edit below is on that row.
    ds->setFilter(QStringLiteral("Code='0003'"));
    ds->setFiltered(true);
    ds->edit();
    ds->fieldByName(QStringLiteral("Name")).setValue(QStringLiteral("丙方"));

    auto copy = ds->contentCopy();
    EXPECT_FALSE(copy->filtered());
    EXPECT_EQ(copy->recNo(), 1);
    // The copy holds all four rows in Code order, with its cursor on row 1.
    EXPECT_EQ(shownCodes(*copy), (QStringList{"0001", "0002", "0003", "0004"}));
    ASSERT_TRUE(copy->locate(QStringLiteral("Code"), {QStringLiteral("0003")}));
    // The copy carries the pending Name and the Caption computed from it.
    EXPECT_EQ(copy->fieldByName(QStringLiteral("Caption")).asString(), QStringLiteral("丙方!"));
    EXPECT_EQ(ds->state(), ClientDataSet::State::Edit);
    // The original is still in Edit and filtered down to one row.
    EXPECT_EQ(ds->recordCount(), 1);
    ds->cancel();

    ds->setFiltered(false);
    ds->append();
    // An appended row with no values is left out of the copy.
    EXPECT_EQ(ds->contentCopy()->recordCount(), 4) << "a started row holding nothing is dropped";
    ds->fieldByName(QStringLiteral("Code")).setValue(QStringLiteral("0000"));
    // Once Code is set, the row is included and sorts first under the Code index.
    EXPECT_EQ(shownCodes(*ds->contentCopy()).first(), QStringLiteral("0000")) << "a filled one counts";
    EXPECT_EQ(ds->state(), ClientDataSet::State::Insert);

    ClientDataSet closed(QStringLiteral("ClosedCDS"));
    closed.setFieldDefs(sampleFields());
    // Copying a closed set gives a closed copy.
    EXPECT_FALSE(closed.contentCopy()->active());
}

TEST(ClientDataSetTest, SignalsTellGridsAboutContentAndCurrentRow)
{
    auto ds = sampleDataSet();
    int content = 0;
    int current = 0;
    QObject::connect(ds.get(), &ClientDataSet::contentChanged, [&content] { ++content; });
    QObject::connect(ds.get(), &ClientDataSet::currentChanged, [&current] { ++current; });
    ds->next();
    EXPECT_EQ(content, 0);
    // Only a lower bound is checked, so the number of signals per call is not fixed.
    EXPECT_GE(current, 1);
    ds->setFilter(QStringLiteral("Flag=true"));
    ds->setFiltered(true);
    // Turning a filter on changes the shown rows, which counts as a content change.
    EXPECT_GE(content, 1);
}

} // namespace
