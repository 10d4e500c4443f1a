/*
 * A frameless dialog for choosing the exam date, by calendar or by typing, that refuses any day
 * before today and stores the chosen day through TKevro::setExamDate. Each show reloads the stored
 * date; a calendar click is checked once the event loop has applied it; typed text is checked when
 * the editor reports it entered and again on the confirm button. Confirming ends with result 1,
 * cancelling or the close button with 2. The title strip stands in for the missing window frame:
 * pressing it starts a window-system move.
 */
#include "examalarm.h"
#include "examdateedit.h"

#include "bitmapbutton.h"
#include "dialogs.h"
#include "kevro.h"
#include "view.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

// Each constructor points this at the newest form; a destructor clears it only while it still
// points at itself, so destroying an older form leaves a newer one reachable.
TexamAlarmForm *examAlarmForm = nullptr;

namespace {

// A filled one-pixel strip in the frame colour; buildFrame uses three of them as the border below
// the 32-pixel title image.
QWidget *frameLine(QWidget *parent, const QRect &geometry)
{
    auto *line = new QWidget(parent);
    line->setGeometry(geometry);
    line->setAutoFillBackground(true);
    line->setPalette(QPalette(QColor(0x2b, 0x8c, 0x94)));
    return line;
}

} // namespace

TexamAlarmForm::TexamAlarmForm(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
    , imgtop(new QLabel(this))
    , lbl1(new QLabel(QStringLiteral("考试时间设置"), this))
    , closeBtn(new TBitmapButton(this))
    , Label1(new QLabel(QStringLiteral("考试时间："), this))
    , DateTimePicker1(new ExamDateEdit(this))
    , qdBtn(new TBitmapButton(this))
    , qxBtn(new TBitmapButton(this))
{
    examAlarmForm = this;
    setFixedSize(325, 144);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    buildFrame();
    connect(qdBtn, &TBitmapButton::clicked, this, &TexamAlarmForm::qdBtnClick);
    connect(qxBtn, &TBitmapButton::clicked, this, &TexamAlarmForm::qxBtnClick);
    connect(closeBtn, &TBitmapButton::clicked, this, &TexamAlarmForm::qxBtnClick);
    // The date is applied to the editor after the calendar's click: check it then.
    connect(DateTimePicker1->calendarWidget(), &QCalendarWidget::clicked, this,
            [this] { QTimer::singleShot(0, this, &TexamAlarmForm::DateTimePicker1CloseUp); });
    connect(DateTimePicker1, &ExamDateEdit::typedEntered, this, &TexamAlarmForm::takeTypedDate);
    // Presses on the title image and its caption go to eventFilter, which turns them into a window
    // move.
    imgtop->installEventFilter(this);
    lbl1->installEventFilter(this);
}

TexamAlarmForm::~TexamAlarmForm()
{
    if (examAlarmForm == this)
        examAlarmForm = nullptr;
}

void TexamAlarmForm::buildFrame()
{
    imgtop->setGeometry(0, 0, 325, 32);
    imgtop->setPixmap(QPixmap(TKevro::getFileSource(QStringLiteral("Image\\examAlarm\\title.png"))));
    imgtop->setScaledContents(true);
    lbl1->setGeometry(12, 0, 200, 32);
    lbl1->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    closeBtn->setGeometry(300, 8, 15, 15);
    Tview::assignPicToBitmapBtn(closeBtn, QStringLiteral("Image\\examAlarm\\closeBtn.bmp"));
    Label1->setGeometry(36, 54, 80, 26);
    DateTimePicker1->setGeometry(116, 54, 160, 26);
    qdBtn->setGeometry(72, 100, 72, 28);
    Tview::assignPicToBitmapBtn(qdBtn, QStringLiteral("Image\\examAlarm\\qdBtn.bmp"));
    qxBtn->setGeometry(180, 100, 72, 28);
    Tview::assignPicToBitmapBtn(qxBtn, QStringLiteral("Image\\examAlarm\\qxBtn.bmp"));
    // On the 325x144 form the bottom strip is row 143, the sides columns 0 and 324, each running
    // from y 32 to 144, so the border sits on the last pixel all round.
    imgbottom = frameLine(this, QRect(0, 143, 325, 1));
    imgleft = frameLine(this, QRect(0, 32, 1, 112));
    imgright = frameLine(this, QRect(324, 32, 1, 112));
}

void TexamAlarmForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TexamAlarmForm::FormShow()
{
    const QDate stored = TKevro::getExamDate().date();
    const QDate today = QDate::currentDate();
    // A stored date in the past stays shown: the minimum allows it.
    DateTimePicker1->setMinimumDate(std::min(today, stored));
    DateTimePicker1->setDate(stored);
    DateTimePicker1->dropTyped();
}

void TexamAlarmForm::DateTimePicker1CloseUp()
{
    // Only a day strictly before today is refused; today itself is accepted.
    if (QDate::currentDate() > DateTimePicker1->date())
        refusePastDate();
}

void TexamAlarmForm::refusePastDate()
{
    dialogs::messageBox(this, QStringLiteral("设置考试时间不能早于当前日期！"), QStringLiteral("提示"),
                        dialogs::MB_OK | dialogs::MB_ICONQUESTION);
    // Today is always allowed, since FormShow sets the minimum to the earlier of today and the
    // stored date.
    DateTimePicker1->setDate(QDate::currentDate());
}

// A typed date is taken as the learner wrote it, or refused aloud with the
// dialog still open; a date before today is refused as in the calendar.
bool TexamAlarmForm::takeTypedDate()
{
    // With nothing typed there is nothing to check, and confirming goes on with the editor's date.
    if (!DateTimePicker1->typing())
        return true;
    const QDate typed = ExamDateEdit::parse(DateTimePicker1->typedText());
    // The text is kept, focused and selected, so the learner can correct it; false keeps the
    // dialog open.
    if (!typed.isValid()) {
        dialogs::messageBox(this,
                            QStringLiteral("“%1”不是有效的日期，请按“2026-12-23”或“20261223”的格式输入考试时间。")
                                .arg(DateTimePicker1->typedText().trimmed()),
                            QStringLiteral("提示"), dialogs::MB_OK | dialogs::MB_ICONWARNING);
        DateTimePicker1->setFocus();
        DateTimePicker1->selectTyped();
        return false;
    }
    // A past typed day is discarded and replaced by today, as a past calendar day would be.
    if (typed < QDate::currentDate()) {
        refusePastDate();
        DateTimePicker1->dropTyped();
        return false;
    }
    DateTimePicker1->setDate(typed);
    DateTimePicker1->dropTyped();
    return true;
}

void TexamAlarmForm::qdBtnClick()
{
    // A refused typed date leaves the dialog open with nothing stored.
    if (!takeTypedDate())
        return;
    TKevro::setExamDate(DateTimePicker1->date(), this);
    done(1);
}

void TexamAlarmForm::qxBtnClick()
{
    done(2);
}

bool TexamAlarmForm::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == imgtop || watched == lbl1) && event->type() == QEvent::MouseButtonPress) {
        imgtopMouseDown();
        // Returning true consumes the press, so the labels do nothing else with it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TexamAlarmForm::imgtopMouseDown()
{
    // No native window yet means there is nothing to move, and the press is ignored.
    if (QWindow *window = windowHandle())
        window->startSystemMove();
}
