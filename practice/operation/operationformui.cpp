// The bar's components, laid out for its designed height of 220 pixels; the
// width follows the screen when the bar is shown.
#include "operationform.h"

#include "bitmapbutton.h"
#include "paths.h"
#include "questionmemo.h"
#include "webbrowser.h"
#include "windowdrag.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

// Every bar button is 90 by 30 pixels at 7 pixels from the top of its panel, and only the left
// edge varies, so lefts 10, 110, 210 and 310 leave 10 pixels between neighbours.
QPushButton *barButton(QWidget *parent, const QString &caption, int left)
{
    auto *button = new QPushButton(caption, parent);
    button->setGeometry(left, 7, 90, 30);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// Creates the components of the bar as children of the bar and wires their signals. Apart from the
// close button's size, nothing is given a place here.
void TOperationForm::buildComponents()
{
    setStyleSheet(QStringLiteral("TOperationForm { background: #1E78C8; }"));
    imgtop = new QLabel(this);
    imgtop->setStyleSheet(QStringLiteral("background: #1E78C8;"));
    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setTextFormat(Qt::PlainText); // a copy of the practice window's title, names from the bank
    titleLabel->setStyleSheet(QStringLiteral("color: white; font-family: 宋体; font-size: 15px;"));
    // Dragging the blue strip or the title moves the bar, as the bar has no caption of its own to
    // drag.
    WindowDrag::attach(imgtop);
    WindowDrag::attach(titleLabel);
    closeBtn = new TBitmapButton(this);
    closeBtn->resize(15, 15);
    closeBtn->setCursor(Qt::PointingHandCursor);
    // The close button's picture is loaded from the program folder, so the bar finds it wherever
    // the program is installed.
    closeBtn->loadPicture(winpath::inProgramFolder(QStringLiteral("Image\\Main\\closeBtn.bmp")));
    connect(closeBtn, &TBitmapButton::clicked, this, &TOperationForm::closeBtnClick);
    Panel1 = new QFrame(this);
    Panel1->setStyleSheet(QStringLiteral("QFrame { background: #F5F9FD; }"));
    TiInfoLabel = new QLabel(Panel1);
    TiInfoLabel->setObjectName(QStringLiteral("TiInfoLabel"));
    TiInfoLabel->setStyleSheet(QStringLiteral("font-family: 宋体; font-size: 15px;"));
    Memo1 = new QuestionMemo(this);
    WebBrowser2 = new WebBrowser(this);
    // The page's completion reaches WebBrowser2DocumentComplete.
    connect(WebBrowser2, &WebBrowser::documentComplete, this, &TOperationForm::WebBrowser2DocumentComplete);
    buildButtons();
    // This runs last because placeBar positions the components created above, and every one of
    // them must already exist.
    placeBar();
}

// Panel2 holds the bar's action buttons. Each button is a child of Panel2, so its left edge counts
// from the panel and not from the bar.
void TOperationForm::buildButtons()
{
    Panel2 = new QFrame(this);
    Panel2->setStyleSheet(QStringLiteral("QFrame { background: #F5F9FD; }"));
    FinishBtn = barButton(Panel2, QStringLiteral("完成"), 10);
    ReturnBtn = barButton(Panel2, QStringLiteral("返回"), 110);
    // The back-to-question button lies under the analysis button.
    GbtsBtn = barButton(Panel2, QStringLiteral("返回题目"), 210);
    // The Tag properties, 1 here and 0 below, match the arguments that the two lambdas pass to
    // xsdaBtnClick.
    GbtsBtn->setProperty("Tag", 1);
    // Created after GbtsBtn at the same place, so as the later sibling it is drawn on top of
    // GbtsBtn.
    xsdaBtn = barButton(Panel2, QStringLiteral("查看解析"), 210);
    xsdaBtn->setProperty("Tag", 0);
    ShowBtn = barButton(Panel2, QStringLiteral("演示"), 310);
    connect(FinishBtn, &QPushButton::clicked, this, &TOperationForm::FinishBtnClick);
    connect(ReturnBtn, &QPushButton::clicked, this, &TOperationForm::ReturnBtnClick);
    // Both buttons share one handler. The lambdas pass a fixed tag instead of reading the Tag
    // property at click time.
    connect(xsdaBtn, &QPushButton::clicked, this, [this] { xsdaBtnClick(0); });
    connect(GbtsBtn, &QPushButton::clicked, this, [this] { xsdaBtnClick(1); });
    connect(ShowBtn, &QPushButton::clicked, this, &TOperationForm::ShowBtnClick);
}
