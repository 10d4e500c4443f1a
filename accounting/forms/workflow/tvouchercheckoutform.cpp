/*
 * Three-page closing wizard: a period page listing the months, a work brief and a final warning,
 * stacked in one widget that the wizard chrome lays out with the navigation buttons. It only
 * reports the learner's choice through its result code: 1 for 完成 and 2 for 取消 or any other
 * rejection. FormShow runs on each showing by the program, refilling the period list and updating
 * the buttons, but it does not change the current page.
 */
#include "tvouchercheckoutform.h"

#include "wizardpages.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

TVoucherCheckoutForm::TVoucherCheckoutForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VoucherCheckoutForm"));
    setWindowTitle(QStringLiteral("结账向导"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    RzPageControl1 = new QStackedWidget(this);
    RzPageControl1->addWidget(buildPeriodPage());
    // The brief's page carries a read-only count box under its text; the final page has text only.
    RzPageControl1->addWidget(buildMemoPage(QStringLiteral("本期间工作简报。\n\n---------\n本期记账凭证共有：   张"), true));
    RzPageControl1->addWidget(buildMemoPage(
        QStringLiteral("结账之后，您不能在该期间发生新的经济业务；并且不能修改已结账期间的任何业务数据，如果你确信本期间所\n"
                       "有经济业务已处理完毕,且验证无误，请单击[完成]按钮进行结账。"),
        false));

    btnFinish = new QPushButton(QStringLiteral("完成"), this);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    rzbtbtnPre = new QPushButton(QStringLiteral("上一步"), this);
    rzbtbtnNext = new QPushButton(QStringLiteral("下一步"), this);
    // 完成 ends the dialog with 1 rather than accept(), so the caller tells it apart from a
    // rejection, which gives 2.
    connect(btnFinish, &QPushButton::clicked, this, [this] { done(1); });
    connect(btnCancel, &QPushButton::clicked, this, &TVoucherCheckoutForm::reject);
    // The chrome arranges the stacked pages with the buttons and returns the pager whose
    // updateButtons FormShow calls.
    pages_ = layOutChrome(this, RzPageControl1);
    setFixedSize(560, 400);
}

QWidget *TVoucherCheckoutForm::buildPeriodPage()
{
    auto *page = new QWidget;
    auto *hint = new QGroupBox(QStringLiteral("操作提示"), page);
    auto *hintText = new QLabel(QStringLiteral("1.结账后，您将不能再制作该期\n间的凭证，请确认。\n\n"
                                               "2.如果当前期间有未记账凭证，\n应先记账，否则不能结账。"),
                                hint);
    // Greyed so that the hint reads as text the learner cannot interact with.
    hintText->setEnabled(false);
    (new QVBoxLayout(hint))->addWidget(hintText);

    RzStatusPane1 = new QLabel(page);
    RzStatusPane1->setFrameShape(QFrame::StyledPanel);
    ListView1 = new QTreeWidget(page);
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({QStringLiteral("期间"), QStringLiteral("结账"), QStringLiteral("日期"),
                                QStringLiteral("操作员")});
    // The period chosen in the list is shown in the status pane beside 本次待结账期间.
    connect(ListView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { ListView1Change(current); });

    auto *layout = new QGridLayout(page);
    layout->addWidget(hint, 0, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("本次待结账期间："), page), 1, 0);
    layout->addWidget(RzStatusPane1, 1, 1);
    layout->addWidget(ListView1, 2, 0, 1, 2);
    return page;
}

QWidget *TVoucherCheckoutForm::buildMemoPage(const QString &text, bool withCount)
{
    auto *page = new QWidget;
    auto *memo = new QPlainTextEdit(text, page);
    memo->setReadOnly(true);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(memo);
    if (withCount) {
        // A fixed figure of the brief, as the wizard has always shown it.
        auto *count = new QLineEdit(QStringLiteral("3"), page);
        count->setReadOnly(true);
        layout->addWidget(count);
    }
    return page;
}

void TVoucherCheckoutForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// The periods of the year, refilled on every showing; the page stays where
// the last showing left it.
void TVoucherCheckoutForm::FormShow()
{
    pages_->updateButtons();
    // Clearing can change the current item to null; ListView1Change ignores that, so the pane
    // keeps the last period until a new one is chosen.
    ListView1->clear();
    for (int month = 1; month <= 12; ++month)
        new QTreeWidgetItem(ListView1, {QDate(2014, month, 1).toString(QStringLiteral("yyyy-MM"))});
}

void TVoucherCheckoutForm::ListView1Change(QTreeWidgetItem *item)
{
    // A null item, as when the list is cleared, leaves the pane's text unchanged.
    if (item)
        RzStatusPane1->setText(item->text(0));
}

void TVoucherCheckoutForm::reject()
{
    // Every rejection, whether 取消, Esc or the close button, ends the dialog with 2.
    done(2);
}
