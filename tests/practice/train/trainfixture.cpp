/*
 * Sets up a shared test world for practice-window tests. Once per suite, it copies the built
 * program folder into a temporary folder, points the program path at that copy, switches dialogs
 * to test mode and stops quit requests from ending the process. It then creates one database form
 * and one controller that every test shares. Each test gets a fresh practice window. The helpers
 * write the run-parameter globals for a chapter or exam run, read bank rows through the database
 * form's connection, drive the window's embedded page by script and sample painted colours. A run
 * setter must be called before startRun and waitLoaded.
 */
#include "trainfixture.h"

#include "bitmapbutton.h"
#include "ctl.h"
#include "dbctrl.h"
#include "dialogs.h"
#include "paths.h"
#include "termination.h"
#include "testenv.h"
#include "trainrun.h"
#include "trainymszform.h"
#include "uniquery.h"
#include "webbrowser.h"

#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdio>

QString TrainFixture::folder;
std::unique_ptr<TDbCtrlForm> TrainFixture::db;
std::unique_ptr<Tctl> TrainFixture::controller;

void TrainFixture::SetUpTestSuite()
{
    folder = testenv::makeTempFolder(QStringLiteral("train"));
    // A failed ASSERT returns from this static function at once, so the rest of the suite set-up
    // is skipped.
    ASSERT_TRUE(testenv::copyTree(QStringLiteral(TESVORA_DIST_DIR), folder));
    winpath::testing::setProgramFolder(folder);
    // Termination requests are still recorded, and the check after construction relies on that,
    // but they no longer end the test process.
    termination::setQuitOnRequest(false);
    dialogs::testing::enable();
    // The database form is created before the controller, and TearDownTestSuite releases them in
    // the reverse order.
    db = std::make_unique<TDbCtrlForm>();
    controller = std::make_unique<Tctl>();
    ASSERT_FALSE(termination::requested());
}

void TrainFixture::TearDownTestSuite()
{
    controller.reset();
    db.reset();
    // An empty folder removes the program-folder override for whatever runs after the suite.
    winpath::testing::setProgramFolder(QString());
}

void TrainFixture::SetUp()
{
    // Clears the dialogs recorded and queued by earlier tests, so the shown() checks see only this
    // test's dialogs.
    dialogs::testing::clear();
    form = std::make_unique<TtrainMainForm>();
}

void TrainFixture::TearDown()
{
    form.reset();
}

void TrainFixture::setChapterRun(int CID)
{
    // For example, questions x and y give ("x","y"). A chapter without questions gives "()".
    quesIdList = chapterIds(CID);
    // Chapter runs use group mode 1 and test ID 0, while exam runs use 2 and 1.
    groupMode = 1;
    practiceCID = QString::number(CID);
    ::testID = 0;
    isWX = QStringLiteral("0");
    reviewRedone = QStringLiteral("0");
}

void TrainFixture::setExamRun(const QString &subject)
{
    quesIdList.clear();
    groupMode = 2;
    practiceCID = subject;
    ::testID = 1;
    isWX = QStringLiteral("0");
    // Clearing the group, name and answers asks for a new exam rather than reopening a stored one.
    examGID.clear();
    examName.clear();
    examAnswerJson.clear();
    examStartTime = QStringLiteral("2026-12-12 09:00:00");
}

QString TrainFixture::chapterIds(int CID)
{
    TUniQuery query(&db->UniCtn);
    query.setSQL(QStringLiteral("select QCID from Exam_QuesContent where CID=? order by Priority"), {CID});
    query.execute();
    QStringList ids;
    for (query.first(); !query.eof(); query.next())
        ids.append(QLatin1Char('"') + query.fieldAsString(QStringLiteral("QCID")) + QLatin1Char('"'));
    return QLatin1Char('(') + ids.join(QLatin1Char(',')) + QLatin1Char(')');
}

QMap<QString, QString> TrainFixture::row(const QString &sql, const QVariantList &values)
{
    TUniQuery query(&db->UniCtn);
    query.setSQL(sql, values);
    query.execute();
    QMap<QString, QString> result;
    // No row gives an empty map, so a column read from it is an empty string and count() gives 0.
    if (query.eof())
        return result;
    // Only the first row is read, and every value is turned into text.
    for (const QString &name : query.fieldNames())
        result.insert(name, query.fieldAsString(name));
    return result;
}

QMap<QString, QString> TrainFixture::question(const QString &QCID)
{
    return row(QStringLiteral("select * from Exam_QuesContent where QCID=?"), {QCID});
}

int TrainFixture::count(const QString &sql, const QVariantList &values)
{
    // The SQL must name its result column n, as in "select count(*) as n". Without that column the
    // result is 0.
    return row(sql, values).value(QStringLiteral("n")).toInt();
}

void TrainFixture::startRun(const QString &title, bool show)
{
    form->titleLabel->setText(title);
    if (show)
        form->show();
}

bool TrainFixture::waitLoaded()
{
    const bool loaded = waitFor([this] { return form->pageLoaded; });
    // On a timeout, the browser's busy flag, URL, visibility, readyState and number of .question
    // elements are printed to help tell a stuck load from an empty page.
    if (!loaded)
        fprintf(stderr, "DIAG busy=%d url=%s visible=%d state=%s\n", form->WebBrowser1->isBusy(),
                qPrintable(form->WebBrowser1->url().toString()), form->isVisible(),
                qPrintable(evaluate(QStringLiteral("document.readyState + ' ' + document.querySelectorAll('.question').length")).toString()));
    return loaded;
}

bool TrainFixture::waitFor(const std::function<bool()> &done, int milliseconds)
{
    return testenv::waitFor(done, milliseconds);
}

void TrainFixture::answer(const QString &QCID, const QString &keys)
{
    // Each character clicks one option input in the question's #q_ block. For example, "AC" clicks
    // A and then C.
    for (const QChar key : keys)
        form->WebBrowser1->execScript(
            QStringLiteral("document.querySelector('#q_%1 input[value=\"%2\"]').click();").arg(QCID, key));
}

QVariant TrainFixture::evaluate(const QString &expression)
{
    // The value is parked in a page global so pageVariable can read it back. The parentheses make
    // the whole expression evaluate as one value.
    form->WebBrowser1->execScript(QStringLiteral("window.__probe = (") + expression + QStringLiteral(");"));
    return form->WebBrowser1->pageVariable(QStringLiteral("__probe"));
}

QColor TrainFixture::paintedColour(const QWidget *button)
{
    // The card's own grab is sampled because the card paints the button. The button's geometry is
    // in the card's coordinates, so it maps straight onto the grabbed image.
    const QImage card = button->parentWidget()->grab().toImage();
    const QRect area = button->geometry();
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[card.pixel(x, y) | 0xFF000000];
    // An empty area returns black. On a tie, whichever colour the hash visits first wins.
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            best = it.key();
            most = it.value();
        }
    return QColor::fromRgb(best);
}

void TrainFixture::chooseColourScheme(bool eyeCare)
{
    // The handler runs when the click below opens the settings dialog modally. It picks the item,
    // checks the selected index, closes the dialog and reports 2 as the dialog result.
    dialogs::testing::queueModal([eyeCare](QDialog *shown) {
        auto *settings = static_cast<TtrainYmszForm *>(shown);
        settings->show();
        QTest::mouseClick(eyeCare ? settings->eyeCareItem : settings->normalItem, Qt::LeftButton);
        EXPECT_EQ(settings->itemIndex(), eyeCare ? 1 : 0);
        QTest::mouseClick(settings->closeBtn, Qt::LeftButton);
        return 2;
    });
    QTest::mouseClick(form->szBtn, Qt::LeftButton);
}
