// The question search in the real practice program on the shipped bank: the
// hit count against a count of its own, the first page, the preview of the
// first hit, and a favoured composite hit counted by the favourites page.
#include "../support/e2esupport.h"

#include "bitmapbutton.h"
#include "dbctrl.h"
#include "dialogs.h"
#include "indexframe.h"
#include "inifile.h"
#include "mainform.h"
#include "modulegrid.h"
#include "paths.h"
#include "querytablemodel.h"
#include "stczframe.h"
#include "testenv.h"
#include "uniquery.h"
#include "wdscframe.h"
#include "webbrowser.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The composite question that gets favoured. Its own row and the rows whose ParentID names it are
// expected to be marked together.
const QString composite = QStringLiteral("cjfg-202-012");

using e2e::openFromHome;

// The first value of a statement on the program's own connection.
QString value(const QString &sql, const QVariantList &values = {})
{
    // An empty result gives an empty string, because value(0) on an empty list yields a default
    // value.
    return e2e::rows(sql, values).value(0).value(0);
}

void search(TstczFrame *page, const QString &keyword)
{
    page->Edit1->setText(keyword);
    // Return starts the page's search the way a learner would, rather than calling the search code
    // directly.
    QTest::keyClick(page->Edit1, Qt::Key_Return);
}

void drive(bool &done)
{
    openFromHome(MainForm->indexFrame->stczBtn);
    TstczFrame *page = MainForm->stczFrame;
    ASSERT_TRUE(page->isVisible());
    search(page, QStringLiteral("会计"));
    // Counts only top-level questions (empty ParentID) whose SearchContent holds the keyword,
    // which gives an independent figure for the label and the page size.
    const QString n = value(QStringLiteral("select count(*) from Exam_QuesContent where ParentID='' and"
                                           " instr(SearchContent,'会计')>0"));
    ASSERT_GT(n.toInt(), 0);
    EXPECT_EQ(page->infoLabel->text(), QStringLiteral("关键字: \"会计\" 共为您搜索到:") + n + QStringLiteral("题"));
    // The first page holds at most 50 rows: 120 hits show 50, and 7 hits show 7.
    EXPECT_EQ(page->dsDsrc->rowCount(), std::min(50, n.toInt()));
    const QString first = page->dsDsrc->text(0, QStringLiteral("QCID"));
    // The preview fills in asynchronously, so this polls the page's shownQuestion for up to 30
    // seconds until it reports the first row's QCID.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return page->WebBrowser1->pageVariable(QStringLiteral("shownQuestion")).toMap().value(QStringLiteral("QCID")).toString() == first;
    }, 30000));

    const QString text = value(QStringLiteral("select SearchContent from Exam_QuesContent where QCID=?"), {composite});
    // The first 12 characters of the composite's own text should bring it into the hits. The loop
    // keeps the last row that matches.
    search(page, text.left(12));
    int row = -1;
    for (int r = 0; r < page->dsDsrc->rowCount(); ++r)
        if (page->dsDsrc->text(r, QStringLiteral("QCID")) == composite)
            row = r;
    ASSERT_GE(row, 0);
    page->DBGridEh1->setCurrentRow(row);
    ASSERT_TRUE(page->scbtBtn->isVisible());
    QTest::mouseClick(page->scbtBtn, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(value(QStringLiteral("select count(*) from Exam_QuesContent where CollRecord=1")),
              value(QStringLiteral("select count(*) from Exam_QuesContent where QCID=? or ParentID=?"),
                    {composite, composite}));

    openFromHome(MainForm->indexFrame->wdscBtn);
    // The favourites page lists the composite as one row, even though its children were marked
    // too.
    EXPECT_EQ(MainForm->wdscFrame->dsDsrc->rowCount(), 1);
    // Reached only if no ASSERT above returned early from drive.
    done = true;
}

} // namespace

TEST(SearchEndToEnd, KeywordSearchPreviewAndFavouriteOnTheShippedBank)
{
    ASSERT_TRUE(e2e::prepareProgramCopy(QStringLiteral("e2e-stcz")));

    bool done = false;
    e2e::runProgram([&] {
        drive(done);
        // Runs even when drive returned early, so the message loop always ends.
        e2e::closeProgram();
    });
    EXPECT_TRUE(done);
    e2e::forgetProgramCopy();
}
