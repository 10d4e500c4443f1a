/*
 * Shows the statistics of the last grading in a borderless modal dialog, rendered by an embedded
 * browser page. Each show navigates the browser to the results page. When the page reports its
 * document complete, the results JSON and the run title are read from trainMainForm and the font
 * and background colour from config.ini, and all of them go to the page's Load function as one
 * script. The global trainResultForm points at the live instance from construction until
 * destruction.
 */
#include "trainresultform.h"

#include "ctl.h"
#include "jsontext.h"
#include "kevro.h"
#include "trainmainform.h"
#include "webbrowser.h"
#include "dialogtitle.h"

#include <QLabel>
#include <QPushButton>

TtrainResultForm *trainResultForm = nullptr;

TtrainResultForm::TtrainResultForm(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    trainResultForm = this;
    setObjectName(QStringLiteral("trainResultForm"));
    setFixedSize(612, 443);
    setStyleSheet(QStringLiteral("TtrainResultForm { background: #F2F9FD; }")); // 16644850
    const DialogTitle title = buildDialogTitle(this, QStringLiteral("答题结果"));
    imgtop = title.imgtop;
    lbl1 = title.lbl1;
    closeBtn = title.closeBtn;
    WebBrowser1 = new WebBrowser(this);
    WebBrowser1->setGeometry(2, 32, 608, 365);
    // Its page loads each time it is shown, which is modally.
    WebBrowser1->prepareSurface();
    qdBtn = new QPushButton(QStringLiteral("确定"), this);
    qdBtn->setGeometry(268, 406, 76, 28);
    connect(qdBtn, &QPushButton::clicked, this, &TtrainResultForm::qdBtnClick);
    connect(closeBtn, &QPushButton::clicked, this, &TtrainResultForm::closeBtnClick);
    connect(WebBrowser1, &WebBrowser::documentComplete, this, &TtrainResultForm::WebBrowser1DocumentComplete);
}

TtrainResultForm::~TtrainResultForm()
{
    // The global is cleared only if it still points here, so destroying an older dialog never
    // unsets a newer one.
    if (trainResultForm == this)
        trainResultForm = nullptr;
}

void TtrainResultForm::qdBtnClick()
{
    close();
}

void TtrainResultForm::closeBtnClick()
{
    close();
}

void TtrainResultForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TtrainResultForm::FormShow()
{
    // Navigating on every show reloads the page, so each documentComplete refills it with the
    // results of the latest grading.
    WebBrowser1->navigate(QStringLiteral("css\\testResult.html"));
}

void TtrainResultForm::WebBrowser1DocumentComplete()
{
    // Without the practice window an empty array is sent, so the page still loads, with no rows.
    loadResultPage(trainMainForm ? trainMainForm->resultJson : QStringLiteral("[]"));
}

void TtrainResultForm::loadResultPage(const QString &json)
{
    QString font = TKevro::readINIValue(QStringLiteral("config.ini"), QStringLiteral("NorConfig"),
                                        QStringLiteral("fontZF"), QStringLiteral("宋体"));
    QString colour = TKevro::readINIValue(QStringLiteral("config.ini"), QStringLiteral("bjColorModel"),
                                          QStringLiteral("color"), QStringLiteral("#F1FDF1"));
    // readINIValue's defaults cover a missing key; a key present but empty is replaced here. An
    // empty colour becomes #FDFDFD, while a missing one becomes #F1FDF1.
    if (font.isEmpty())
        font = QStringLiteral("宋体");
    if (colour.isEmpty())
        colour = QStringLiteral("#FDFDFD");
    const QString title = trainMainForm ? trainMainForm->testTitle : QString();
    // json goes in as is and only the three strings pass through JsonText::quote. The result has
    // the shape Load(json,colour,font,title); with "[]" when json is empty.
    const QString script = QStringLiteral("Load(") + (json.isEmpty() ? QStringLiteral("[]") : json)
                           + QLatin1Char(',') + JsonText::quote(colour) + QLatin1Char(',') + JsonText::quote(font)
                           + QLatin1Char(',') + JsonText::quote(title) + QStringLiteral(");");
    // The ctl helper runs the script when it exists; otherwise the browser runs it directly.
    if (ctl)
        ctl->excuteJSFnc(script, WebBrowser1);
    else
        WebBrowser1->execScript(script);
}
