// The error feedback dialog on a copy of the built program folder: the
// question handed to the real feedback page, the report the local service
// receives, the explanation check and a failed send.
#include "trainctfkform.h"

#include "ctl.h"
#include "dbctrl.h"
#include "shareform.h"
#include "startupvalues.h"
#include "trainrun.h"

#include "dialogs.h"
#include "gbk.h"
#include "inifile.h"
#include "paths.h"
#include "termination.h"
#include "testenv.h"
#include "testserver.h"
#include "webbrowser.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTextEdit>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using testserver::Response;
using testserver::TestServer;

namespace {

// Encodes text as GBK and then Base64, the form in which the test writes the learner's fields into
// Exam_User. The report in the send test shows the same fields as plain text, so the dialog
// decodes this form when it reads them.
QString stored(const QString &text)
{
    return QString::fromLatin1(gbk::encode(text).toBase64());
}

// Flattens a SOAP request body into a map from element name to text, for the elements at nesting
// depth 4. The arguments the tests read, such as SourceId, UserInfo and FeedBackContent, sit at
// that depth.
QMap<QString, QString> soapCall(const testserver::Request &request)
{
    QMap<QString, QString> call;
    QXmlStreamReader reader(request.body);
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        // readElementText consumes everything up to the matching end element, so the else branch
        // never sees that end. The depth is lowered here instead, which keeps each sibling
        // argument at depth 4.
        if (reader.isStartElement() && ++depth == 4) {
            call[reader.name().toString()] = reader.readElementText();
            --depth;
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    return call;
}

// Each test works on a fresh temporary copy of the built config, data and assets. The feedback
// service is a local server that answers every call with result 1 and records the requests.
class TrainCtfkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = testenv::makeTempFolder(QStringLiteral("trainctfk"));
        for (const char *file : {"config.ini", "Tesvora.ini"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(TESVORA_DIST_DIR "/") + QLatin1String(file),
                                    folder_ + QLatin1Char('/') + QLatin1String(file)));
        for (const char *tree : {"Data", "css", "Image"})
            ASSERT_TRUE(testenv::copyTree(QStringLiteral(TESVORA_DIST_DIR "/") + QLatin1String(tree),
                                          folder_ + QLatin1Char('/') + QLatin1String(tree)));
        // Points program-folder lookups at the copy, so the forms read and write it and never the
        // built folder.
        winpath::testing::setProgramFolder(folder_);
        // Message boxes are recorded and answered from a queue rather than shown. The list is
        // cleared so each test sees only its own boxes.
        dialogs::testing::enable();
        dialogs::testing::clear();
        // A quit request is only recorded, so a test can check termination::requested() without
        // ending the test process.
        termination::setQuitOnRequest(false);
        termination::reset();
        server_.route(QStringLiteral("/Service.asmx"), [](const testserver::Request &) {
            return Response::soapResult(QStringLiteral("AddFeedBack"), QStringLiteral("getFeedBackResult"),
                                        QStringLiteral("1"));
        });
        // Must run before the forms are built, so that they start from a config that already names
        // the local server.
        setEndpoint(server_.url());
        db_ = std::make_unique<TDbCtrlForm>();
        controller_ = std::make_unique<Tctl>();
        readStartupValues();
        form_ = std::make_unique<TtrainCtfkForm>();
    }

    // Destroys the dialog before the objects it was created alongside. The folder redirect is
    // cleared last, so later tests start unset.
    void TearDown() override
    {
        form_.reset();
        share_.reset();
        controller_.reset();
        db_.reset();
        winpath::testing::setProgramFolder(QString());
    }

    // Rewrites the endpoint in the copied config.ini and rebuilds share_ after the write, so a
    // test can point it at another address.
    void setEndpoint(const QUrl &url)
    {
        IniFile(folder_ + QStringLiteral("/config.ini"))
            .writeString(QStringLiteral("WebService"), QStringLiteral("Endpoint"), url.toString());
        share_ = std::make_unique<TshareForm>();
    }

    // Executes one statement, binding each ? to the next entry of values in order.
    void run(const QString &sql, const QVariantList &values = {})
    {
        TUniQuery query(&db_->UniCtn);
        query.setSQL(sql, values);
        query.execute();
    }

    // Returns the first column of the first row as text, or an empty QString when no row comes
    // back. Tests assert non-empty so that a missing data row fails early.
    QString value(const QString &sql)
    {
        TUniQuery query(&db_->UniCtn);
        query.setSQL(sql);
        query.execute();
        query.first();
        return query.eof() ? QString() : query.fieldAsString(query.fieldNames().value(0));
    }

    // Shows the dialog for the question and waits for the page to get it.
    QVariantMap open(const QString &QCID)
    {
        // The dialog takes its question from these globals, so they are set before show().
        feedbackQCID = QCID;
        feedbackDisplayID = QStringLiteral("1");
        form_->show();
        QVariantMap shown;
        // Polls the page for up to 30 s. On a timeout the expectation fails and an empty map is
        // returned, so the test continues and fails on its later checks.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                shown = form_->WebBrowser1->pageVariable(QStringLiteral("shownQuestion")).toMap();
                return !shown.isEmpty();
            },
            30000));
        return shown;
    }

    // Holds one argument map per request the server recorded.
    QList<QMap<QString, QString>> calls()
    {
        QList<QMap<QString, QString>> result;
        for (const auto &request : server_.requests())
            result.append(soapCall(request));
        return result;
    }

    QString folder_;
    TestServer server_;
    std::unique_ptr<TDbCtrlForm> db_;
    std::unique_ptr<TshareForm> share_;
    std::unique_ptr<Tctl> controller_;
    std::unique_ptr<TtrainCtfkForm> form_;
};

// The dialog is shown modally and loads its page then; its view has its
// drawing surface before that, so the dialog stays modal on screen.
TEST_F(TrainCtfkTest, ThePageHasItsSurfaceBeforeTheDialogIsShown)
{
    // The view gets its focus proxy, a sign that its drawing surface exists, within 5 s while the
    // dialog is still hidden.
    EXPECT_TRUE(testenv::waitFor([&] { return form_->WebBrowser1->focusProxy() != nullptr; }, 5000));
    EXPECT_FALSE(form_->isVisible());
}

TEST_F(TrainCtfkTest, ThePageGetsTheQuestionWithItsSubQuestionsExactly)
{
    // Picks a parent that has more than one sub-question, so that the sub-question count and their
    // order can be checked.
    const QString parent = value(QStringLiteral("select ParentID from Exam_QuesContent where ParentID<>'' "
                                                "group by ParentID having count(*) > 1 limit 1"));
    ASSERT_FALSE(parent.isEmpty());
    // Quotes, backslashes, line breaks and a closing script tag reach the page as they are stored.
    const QString awkward = QStringLiteral("a \"b\" \\c\r\nd</script>'e");
    // Example: SearchContent "x\r\ny\nz" must reach the page as "xyz", so both CRLF and lone LF
    // breaks are removed. TitleText stays untouched.
    run(QStringLiteral("update Exam_QuesContent set TitleText=?, SearchContent=? where QCID=?"),
        {awkward, QStringLiteral("x\r\ny\nz"), parent});
    const QVariantMap shown = open(parent);
    EXPECT_EQ(shown.value(QStringLiteral("QCID")).toString(), parent);
    EXPECT_EQ(shown.value(QStringLiteral("TitleText")).toString(), awkward);
    EXPECT_EQ(shown.value(QStringLiteral("SearchContent")).toString(), QStringLiteral("xyz"));
    EXPECT_EQ(shown.value(QStringLiteral("DisplayID")).toInt(), 1);
    const QVariantList sons = shown.value(QStringLiteral("SonList")).toList();
    // Compared as strings because value() returns the count as text.
    ASSERT_EQ(QString::number(sons.size()),
              value(QStringLiteral("select count(*) from Exam_QuesContent where ParentID='%1'").arg(parent)));
    // Highest priority first.
    const QString first = value(
        QStringLiteral("select QCID from Exam_QuesContent where ParentID='%1' order by Priority desc limit 1").arg(parent));
    EXPECT_EQ(sons.value(0).toMap().value(QStringLiteral("QCID")).toString(), first);
    // The first sub-question carries its own SonList, which is empty here.
    EXPECT_TRUE(sons.value(0).toMap().value(QStringLiteral("SonList")).toList().isEmpty());
}

TEST_F(TrainCtfkTest, TheReportCarriesTheLearnerTheProductAndTheTickedReasonsInBoxOrder)
{
    // A question with an empty ParentID, that is, one that is not a sub-question.
    const QString QCID = value(QStringLiteral("select QCID from Exam_QuesContent where ParentID='' limit 1"));
    open(QCID);
    // Filled in after start-up: the dialog reads them again when it sends.
    run(QStringLiteral("update Exam_User set Name=?, Phone=?, Email=?"),
        {stored(QStringLiteral("张三")), stored(QStringLiteral("13800000000")), stored(QStringLiteral("a@b.cn"))});
    // Box 9 is ticked before box 0, yet the report lists box 0's reason first: the order follows
    // the box index, not the click order.
    form_->reasonBoxes[9]->setChecked(true);
    form_->reasonBoxes[0]->setChecked(true);
    // Four characters pass the explanation check, while "abc" is rejected in the next test.
    form_->RichEdit1->setPlainText(QStringLiteral("abcd"));
    QSignalSpy finished(form_.get(), &QDialog::finished);
    QTest::mouseClick(form_->qdBtn, Qt::LeftButton);
    // A successful send closes the dialog exactly once and shows no message box.
    EXPECT_EQ(finished.size(), 1);
    EXPECT_TRUE(dialogs::testing::shown().isEmpty());
    const auto made = calls();
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0].value(QStringLiteral("SourceId")), QStringLiteral("1"));
    // Learner fields are decoded from their stored form and joined with the subject code, subject
    // name and version. The string starts with a space.
    EXPECT_EQ(made[0].value(QStringLiteral("UserInfo")),
              QStringLiteral(" 姓名：张三 手机：13800000000 Email：a@b.cn 科目代码：kjcy 科目名称：会计从业资格考试 软件版本：1.0"));
    EXPECT_EQ(made[0].value(QStringLiteral("FeedBackContent")),
              QStringLiteral(" 题目ID：%1 [试题图片不显示] [其他错误] 反馈说明：abcd").arg(QCID));
}

TEST_F(TrainCtfkTest, AShortExplanationSendsNothing)
{
    open(value(QStringLiteral("select QCID from Exam_QuesContent limit 1")));
    // An empty text and a three-character text each give the same single prompt. The queued OK
    // answers that prompt, and the dialog stays open.
    for (const QString &text : {QString(), QStringLiteral("abc")}) {
        dialogs::testing::clear();
        form_->RichEdit1->setPlainText(text);
        dialogs::testing::queueAnswer(dialogs::IDOK);
        form_->qdBtnClick();
        EXPECT_EQ(dialogs::testing::messages(), QStringList{QStringLiteral("请详细填写反馈说明！")});
        EXPECT_TRUE(form_->isVisible());
    }
    // Neither attempt may reach the service.
    EXPECT_TRUE(server_.requests().isEmpty());
}

TEST_F(TrainCtfkTest, AServiceThatIsDownKeepsTheDialogAndTheInput)
{
    // The probe takes a free local port and releases it as it goes out of scope. Nothing is
    // listening there afterwards, so the connection is refused.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        closedPort = probe.serverPort();
    }
    setEndpoint(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort)));
    open(value(QStringLiteral("select QCID from Exam_QuesContent limit 1")));
    form_->reasonBoxes[3]->setChecked(true);
    form_->RichEdit1->setPlainText(QStringLiteral("解析有误，请核对"));
    // Answers the error box that the failed send raises.
    dialogs::testing::queueAnswer(dialogs::IDOK);
    form_->qdBtnClick();
    ASSERT_EQ(dialogs::testing::shown().size(), 1);
    EXPECT_EQ(dialogs::testing::shown()[0].caption, QStringLiteral("错误提示"));
    EXPECT_TRUE(dialogs::testing::shown()[0].text.startsWith(QStringLiteral("反馈发送失败，请检查网络后重试。")));
    // After the failure the dialog, the ticked reason and the typed text are all kept, so the
    // learner can retry without entering them again.
    EXPECT_TRUE(form_->isVisible());
    EXPECT_TRUE(form_->reasonBoxes[3]->isChecked());
    EXPECT_EQ(form_->RichEdit1->toPlainText(), QStringLiteral("解析有误，请核对"));
}

} // namespace
