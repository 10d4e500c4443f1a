/*
 * Builds and runs the error-feedback dialog. Each show made by the program clears the ticks and
 * text, builds the question's JSON from the database and loads the feedback page. When the page
 * reports it has loaded, makeCtfkHtmlPage hands it that JSON and the display settings. Confirming
 * checks the explanation, reads the user row again, joins the ticked reasons and the text into a
 * report, and sends it through the service client. The dialog closes with 1 after a send and 2 on
 * cancel, and stays open after a failure.
 */
#include "trainctfkform.h"

#include "ctl.h"
#include "dbctrl.h"
#include "dberror.h"
#include "dialogs.h"
#include "dialogtitle.h"
#include "displaysettings.h"
#include "gbk.h"
#include "jsontext.h"
#include "serviceerror.h"
#include "shareform.h"
#include "trainrun.h"
#include "uniquery.h"
#include "webbrowser.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTextEdit>

namespace {

// createReasons reads exactly ten captions by index, so this array must keep ten entries; their
// order gives eCBox1 to eCBox10.
const char *const reasonCaptions[] = {
    "试题图片不显示",     "解题思路与题目不符合", "试题不在考试大纲范围内", "解题思路图片不显示",
    "试题不属于本学科",   "解题思路和题目相互矛盾", "试题过于陈旧",         "解题思路有错别字",
    "试题与其他试题重复", "其他错误",
};

// One question object; its values are JSON-escaped, so no stored text can
// break the page's script call.
QString questionObject(const TUniQuery &row, const QString &DisplayID, const QString &SonList, bool withAnswer)
{
    const auto text = [&row](const char *column) { return row.fieldAsString(QLatin1String(column)); };
    QString search = text("SearchContent");
    // Carriage returns and line feeds are dropped from SearchContent, so "a\r\nb" reaches the page
    // as "ab".
    search.remove(QLatin1Char('\r'));
    search.remove(QLatin1Char('\n'));
    // TypeNo, Difficulty, CollRecord and DisplayID go in bare and the others quoted. SonList is
    // inserted as given, so it must already be JSON, such as "[]". Without withAnswer, rightAnswer
    // and Thinking are empty strings.
    const QList<QPair<const char *, QString>> members = {
        {"QCID", JsonText::quote(text("QCID"))},
        {"ParentID", JsonText::quote(text("ParentID"))},
        {"TypeNo", JsonText::bare(text("TypeNo"))},
        {"Difficulty", JsonText::bare(text("Difficulty"))},
        {"TitleHTML", JsonText::quote(text("TitleHTML"))},
        {"TitleText", JsonText::quote(text("TitleText"))},
        {"rightAnswer", JsonText::quote(withAnswer ? text("rightAnswer") : QString())},
        {"SearchContent", JsonText::quote(search)},
        {"Thinking", JsonText::quote(withAnswer ? text("Thinking") : QString())},
        {"JsonStr", JsonText::quote(text("JsonStr"))},
        {"CollRecord", JsonText::bare(text("CollRecord"))},
        {"Record", JsonText::quote(text("record"))},
        {"doAnswer", JsonText::quote(text("doAnswer"))},
        {"RorW", JsonText::quote(text("AnsROrW"))},
        {"DisplayID", JsonText::bare(DisplayID)},
        {"SonList", SonList},
    };
    QStringList parts;
    // Members keep this list's order, giving {"QCID":"…","ParentID":"…",…,"SonList":[…]}.
    for (const auto &[key, value] : members)
        parts.append(JsonText::quote(QLatin1String(key)) + QLatin1Char(':') + value);
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString userText(const TUniQuery &row, const char *column)
{
    // The column holds Base64 text of GBK bytes: it is decoded to bytes, then from GBK to a
    // string.
    return gbk::decode(QByteArray::fromBase64(row.fieldAsString(QLatin1String(column)).toLatin1()));
}

} // namespace

TtrainCtfkForm::TtrainCtfkForm(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("trainCtfkForm"));
    setFixedSize(1005, 571);
    setStyleSheet(QStringLiteral("TtrainCtfkForm { background: #F0FFFF; }"));
    const DialogTitle title = buildDialogTitle(this, QStringLiteral("错题反馈"));
    imgtop = title.imgtop;
    lbl1 = title.lbl1;
    closeBtn = title.closeBtn;
    WebBrowser1 = new WebBrowser(this);
    // Its page loads each time it is shown, which is modally.
    WebBrowser1->prepareSurface();
    WebBrowser1->setGeometry(12, 34, 980, 328);
    createReasons();
    GroupBox2 = new QGroupBox(QStringLiteral("反馈说明"), this);
    GroupBox2->setGeometry(512, 368, 480, 150);
    RichEdit1 = new QTextEdit(GroupBox2);
    RichEdit1->setAcceptRichText(false);
    RichEdit1->setGeometry(10, 22, 460, 118);
    Label1 = new QLabel(QStringLiteral("感谢您对我们的支持和帮助,您反馈的问题我们将尽快处理,并进行定期更新,更新完成之后,"
                                       "您所反馈的问题将修改正确。"),
                        this);
    Label1->setWordWrap(true);
    Label1->setGeometry(12, 526, 760, 36);
    qdBtn = new QPushButton(QStringLiteral("确定"), this);
    qdBtn->setGeometry(816, 530, 80, 28);
    qxBtn = new QPushButton(QStringLiteral("取消"), this);
    qxBtn->setGeometry(908, 530, 80, 28);
    connect(qdBtn, &QPushButton::clicked, this, &TtrainCtfkForm::qdBtnClick);
    connect(qxBtn, &QPushButton::clicked, this, &TtrainCtfkForm::qxBtnClick);
    connect(closeBtn, &QPushButton::clicked, this, &TtrainCtfkForm::qxBtnClick);
    connect(WebBrowser1, &WebBrowser::documentComplete, this, &TtrainCtfkForm::makeCtfkHtmlPage);
}

TtrainCtfkForm::~TtrainCtfkForm() = default;

void TtrainCtfkForm::createReasons()
{
    GroupBox1 = new QGroupBox(QStringLiteral("其他错题反馈"), this);
    GroupBox1->setGeometry(12, 368, 490, 150);
    for (int i = 0; i < 10; ++i) {
        auto *box = new QCheckBox(QString::fromUtf8(reasonCaptions[i]), GroupBox1);
        // Names start at eCBox1; for example i=3 gives eCBox4 at x 250, y 24 + 1*24 = 48, the
        // right column of the second row.
        box->setObjectName(QStringLiteral("eCBox%1").arg(i + 1));
        // Odd numbers in the left column, even ones in the right.
        box->setGeometry(i % 2 == 0 ? 14 : 250, 24 + (i / 2) * 24, 230, 22);
        // The list keeps creation order, which sendFeedback follows when it lists the ticked
        // reasons.
        reasonBoxes.append(box);
    }
}

void TtrainCtfkForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only shows made by the program reset the form; a spontaneous show from the window system
    // keeps what the learner entered.
    if (!event->spontaneous())
        FormShow();
}

void TtrainCtfkForm::FormShow()
{
    for (QCheckBox *box : reasonBoxes)
        box->setChecked(false);
    RichEdit1->clear();
    // The feedback fields must be set before the show. The JSON is built before navigation, so it
    // is ready when documentComplete calls makeCtfkHtmlPage.
    feedbackJson = questionJson(feedbackQCID, feedbackDisplayID, feedbackShowsAnswer);
    WebBrowser1->navigate(QStringLiteral("css\\ctfk.htm"));
}

QString TtrainCtfkForm::questionJson(const QString &QCID, const QString &DisplayID, bool withAnswer)
{
    try {
        return questionRows(QCID, DisplayID, withAnswer);
    } catch (const DbError &) {
        // The database has already reported the failure; the page shows nothing.
        return QStringLiteral("null");
    }
}

QString TtrainCtfkForm::questionRows(const QString &QCID, const QString &DisplayID, bool withAnswer)
{
    TUniQuery query(DbCtrlForm ? &DbCtrlForm->UniCtn : nullptr);
    // Each sub-question gets an empty SonList, so only one level of nesting is built.
    ctl->execSQL(query, QStringLiteral("select * from Exam_QuesContent where ParentID=? order by Priority desc"), {QCID});
    QStringList sons;
    for (query.first(); query.active() && !query.eof(); query.next())
        sons.append(questionObject(query, DisplayID, QStringLiteral("[]"), withAnswer));
    // With no sub-questions this is "[]".
    const QString SonList = QLatin1Char('[') + sons.join(QLatin1Char(',')) + QLatin1Char(']');
    // The same query is reused for the question itself, and its row is read only when the query is
    // active.
    ctl->execSQL(query, QStringLiteral("select * from Exam_QuesContent where QCID=?"), {QCID});
    if (query.active())
        query.first();
    return questionObject(query, DisplayID, SonList, withAnswer);
}

void TtrainCtfkForm::makeCtfkHtmlPage()
{
    // The call is load(question, fontSize, font, colour). The three settings are quoted, and the
    // question goes in as built, which is null after a database failure.
    const QString script = QStringLiteral("load(%1,%2,%3,%4)")
                               .arg(feedbackJson, JsonText::quote(displaysettings::fontSize()),
                                    JsonText::quote(displaysettings::font()), JsonText::quote(displaysettings::colour()));
    WebBrowser1->execScript(script);
}

// The explanation as its lines, each followed by a line break.
QString TtrainCtfkForm::explanation() const
{
    QString text;
    const QString plain = RichEdit1->toPlainText();
    // An empty box gives an empty string rather than a lone line break; "ab\ncd" gives
    // "ab\r\ncd\r\n".
    if (plain.isEmpty())
        return text;
    for (const QString &line : plain.split(QLatin1Char('\n')))
        text += line + QStringLiteral("\r\n");
    return text;
}

void TtrainCtfkForm::qdBtnClick()
{
    // The length includes the added CR LF pairs, so "abcd" becomes 6 characters and passes, while
    // "abc" gives 5 and is refused.
    if (explanation().size() < 6) {
        dialogs::showMessage(QStringLiteral("请详细填写反馈说明！"));
        RichEdit1->setFocus();
        return;
    }
    try {
        sendFeedback();
    } catch (const ServiceError &error) {
        sendFailed(error.message());
        return;
    } catch (const DbError &error) {
        // The database detail goes only to the log; the learner sees a general message.
        qWarning("Feedback not sent: %s", error.what());
        sendFailed(QStringLiteral("无法读取软件的用户信息。"));
        return;
    }
    // Reached only when AddFeedBack returned without throwing.
    done(1);
}

// The dialog stays open with what the learner wrote, to send again or cancel.
void TtrainCtfkForm::sendFailed(const QString &reason)
{
    dialogs::messageBox(this, QStringLiteral("反馈发送失败，请检查网络后重试。\n") + reason, QStringLiteral("错误提示"),
                        dialogs::MB_ICONERROR);
}

void TtrainCtfkForm::qxBtnClick()
{
    // The title's close button also ends here with 2.
    done(2);
}

void TtrainCtfkForm::sendFeedback()
{
    // Read again now: the learner may have filled in the details since start-up.
    TUniQuery user(DbCtrlForm ? &DbCtrlForm->UniCtn : nullptr);
    // Only the first Exam_User row is used.
    ctl->execSQL(user, QStringLiteral("select * from Exam_User limit 1"));
    if (user.active())
        user.first();
    const QString UserInfo = QStringLiteral(" 姓名：") + userText(user, "Name") + QStringLiteral(" 手机：")
                             + userText(user, "Phone") + QStringLiteral(" Email：") + userText(user, "Email")
                             + QStringLiteral(" 科目代码：") + userText(user, "km") + QStringLiteral(" 科目名称：")
                             + userText(user, "subName") + QStringLiteral(" 软件版本：") + userText(user, "version");
    // Reasons follow box order, each in brackets; ticking boxes 1 and 10 adds " [first caption]
    // [tenth caption]".
    QString FeedBackContent = QStringLiteral(" 题目ID：") + feedbackQCID;
    for (QCheckBox *box : reasonBoxes)
        if (box->isChecked())
            FeedBackContent += QStringLiteral(" [") + box->text() + QLatin1Char(']');
    // Line feeds become CR LF in the text sent.
    FeedBackContent += QStringLiteral(" 反馈说明：") + RichEdit1->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // The shared form's client is copied when that form exists; otherwise a client is built from
    // config.ini just for this call.
    const THTTPRIO client = shareForm ? shareForm->HTTPRIO1 : THTTPRIO(ServiceSettings::read());
    client.AddFeedBack(QStringLiteral("1"), UserInfo, FeedBackContent);
}
