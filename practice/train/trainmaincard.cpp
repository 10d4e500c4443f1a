// The answer card, navigation to a question, the two view switches, the exam
// countdown and the display settings of the pages.
#include "trainmainform.h"

#include "bitmapbutton.h"
#include "ctl.h"
#include "dbctrl.h"
#include "dialogs.h"
#include "mainlinks.h"
#include "jsontext.h"
#include "kevro.h"
#include "trainrun.h"
#include "trainymszform.h"
#include "webbrowser.h"

#include <QEvent>
#include <memory>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QColor>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

// Card buttons per row; button x is 9 + 34 * column, so column 5 starts at 179.
const int cardColumns = 6;

int ceilDiv(int a, int b)
{
    // Rounds up, e.g. ceilDiv(13, 6) is 3; a zero or negative divisor gives 0 instead of dividing
    // by zero.
    return b <= 0 ? 0 : (a + b - 1) / b;
}

QColor colourFromNumber(int colour)
{
    // The number holds red in its lowest byte, green in the next and blue in the third.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

} // namespace

int TtrainMainForm::colourOf(const QPushButton *button)
{
    // Reads back the number setButtonColour stored; a null button gives -1.
    return button ? button->property("Color").toInt() : -1;
}

void TtrainMainForm::setButtonColour(QPushButton *button, int colour)
{
    if (!button)
        return;
    // A palette, not a style sheet: a card may hold hundreds of buttons.
    button->setProperty("Color", colour);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, colourFromNumber(colour));
    button->setPalette(palette);
}

QPushButton *TtrainMainForm::buttonOf(const QString &QCID) const
{
    // Linear search returning the first button for that QCID, or null when none matches.
    for (const TBtnRC &card : cardButtons)
        if (card.QCID == QCID)
            return card.Btn;
    return nullptr;
}

void TtrainMainForm::createCardButtons(int n)
{
    // All n slots are reset; a slot left unfilled when entries run short keeps a null Btn, which
    // Resizebtnbox and setButtonColour skip.
    cardButtons.assign(size_t(std::max(n, 0)), TBtnRC());
    BtnCols = 0;
    cardLabels.assign(practiceInfo.sections.size(), nullptr);
    int i = 0;
    for (size_t s = 0; s < practiceInfo.sections.size(); ++s) {
        const TDescInfo &section = practiceInfo.sections[s];
        // A section name of 17 characters or more is cut to its first 16.
        auto *label = new QLabel(section.BigName.size() >= 17 ? section.BigName.left(16) : section.BigName, quesSBox);
        label->setProperty("Tag", section.BID);
        label->move(9, 0);
        label->hide();
        cardLabels[s] = label;
        // BtnCols counts card rows: the section's button rows rounded up, plus one row for its
        // label. A section of 13 questions adds 3 + 1 = 4.
        BtnCols += section.Count / cardColumns + (section.Count % cardColumns > 0 ? 1 : 0) + 1;
        int k = 0;
        for (int e = 0; e < section.QuesList.size(); ++e) {
            const TActionQuestion &entry = section.QuesList.at(e);
            // Consecutive entries sharing one ParentID are one composite question, so only the
            // first gets a button.
            if (!entry.ParentID.isEmpty() && e > 0 && entry.ParentID == section.QuesList.at(e - 1).ParentID)
                continue;
            if (i >= n)
                break;
            auto *button = new QPushButton(QString::number(i + 1), quesSBox);
            button->setObjectName(QStringLiteral("Btn%1").arg(i + 1));
            // Only x is final here; Resizebtnbox sets y and visibility once the box has a height.
            button->setGeometry(9 + 34 * (k % cardColumns), 0, 25, 20);
            button->setFlat(true);
            button->setAutoFillBackground(true);
            button->setCursor(Qt::PointingHandCursor);
            button->setProperty("Tag", section.BID);
            button->hide();
            connect(button, &QPushButton::clicked, this, [this, button] { cardButtonClick(button); });
            TBtnRC &card = cardButtons[size_t(i)];
            card.Btn = button;
            // A composite question's button carries the parent's QCID, so navigation lands on the
            // whole question.
            card.QCID = entry.ParentID.isEmpty() ? entry.QCID : entry.ParentID;
            card.TypeNo = entry.TypeNo;
            // Only the first button of a section carries the section's BID, so clicking it scrolls
            // to the section heading instead of the question.
            card.BID = k == 0 ? section.BID : 0;
            ++i;
            ++k;
        }
    }
    paintCard();
}

bool TtrainMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // The main window's first paint starts the post-show preparation, before the title filter can
    // consume the event.
    if (watched == mainWindow && event->type() == QEvent::Paint)
        prepareAfterFirstPaint();
    if (eventFilterTitle(watched, event))
        return true;
    eventFilterLayout(watched, event);
    // Repagination waits for pageLoaded, because the card and its sections exist only after the
    // page has loaded.
    if (watched == quesSBox && event->type() == QEvent::Resize && pageLoaded)
        Resizebtnbox();
    return QDialog::eventFilter(watched, event);
}

void TtrainMainForm::Resizebtnbox()
{
    // Each card row is 28 px high, with 20 px kept free: a 300 px box holds (300 - 20) / 28 = 10
    // rows per page, and a tiny box still holds one.
    OnePageCol = std::max((quesSBox->height() - 20) / 28, 1);
    PageSize = ceilDiv(BtnCols, OnePageCol);
    // The page index is clamped into 1..PageSize, which also undoes a prev or next click that went
    // past either end.
    if (CPageIdx > PageSize)
        CPageIdx = PageSize;
    if (CPageIdx < 1)
        CPageIdx = 1;
    if (PageSize < 2) {
        rzbmpbtnprev->setEnabled(false);
        rzbmpbtnnext->setEnabled(false);
    } else {
        rzbmpbtnprev->setEnabled(CPageIdx > 1);
        rzbmpbtnnext->setEnabled(CPageIdx < PageSize);
    }
    // Maps a card row to a page and a slot on it, and also leaves the result in BtnPageidx and
    // BtnPosColIdx. With 10 rows per page, row 23 is on page 3 in slot 3, so a button there sits
    // at y = 28 * 2 + 14 = 70 and is shown only on page 3.
    const auto place = [this](QWidget *control, int row, int topOffset) {
        BtnPageidx = ceilDiv(row, OnePageCol);
        BtnPosColIdx = row % OnePageCol == 0 ? OnePageCol : row % OnePageCol;
        control->move(control->x(), 28 * (BtnPosColIdx - 1) + topOffset);
        control->setVisible(BtnPageidx == CPageIdx);
    };
    int r = 0;
    size_t button = 0;
    for (size_t j = 0; j < practiceInfo.sections.size(); ++j) {
        const TDescInfo &section = practiceInfo.sections[j];
        if (j < cardLabels.size() && cardLabels[j])
            place(cardLabels[j], r + int(j) + 1, 25);
        // Buttons are taken in the order createCardButtons stored them, section by section, and
        // each section uses Count of them.
        for (int m = 1; m <= section.Count && button < cardButtons.size(); ++m, ++button)
            if (cardButtons[button].Btn)
                place(cardButtons[button].Btn, r + int(j) + 1 + ceilDiv(m, cardColumns), 14);
        r += ceilDiv(section.Count, cardColumns);
    }
    lbTotal->setText(QStringLiteral("共%1题  第%2页").arg(practiceInfo.count).arg(CPageIdx));
}

void TtrainMainForm::rzbmpbtn2Click()
{
    // May step below 1; Resizebtnbox clamps it back.
    --CPageIdx;
    Resizebtnbox();
}

void TtrainMainForm::rzbmpbtnnextClick()
{
    ++CPageIdx;
    Resizebtnbox();
}

void TtrainMainForm::cardButtonClick(QPushButton *button)
{
    for (const TBtnRC &card : cardButtons) {
        // Buttons are matched by their object name "Btn<n>", which is unique per card.
        if (!card.Btn || card.Btn->objectName() != button->objectName())
            continue;
        // Operation questions (TypeNo "27") are not in the web page, so they go through
        // gotoQuestion, which opens them on their own panel.
        if (card.TypeNo == QLatin1String("27"))
            gotoQuestion(card.QCID);
        else if (card.BID != 0)
            moveScript(QStringLiteral("locationBIDGo(") + JsonText::quote(QString::number(card.BID)) + QLatin1Char(')'));
        else
            moveScript(QStringLiteral("locationGo(") + JsonText::quote(card.QCID) + QLatin1Char(')'));
        return;
    }
}

void TtrainMainForm::gotoQuestion(const QString &wanted)
{
    // A copy: the panel's buttons pass prevOperationQCID and nextOperationQCID,
    // which the walk below sets anew.
    const QString QCID = wanted;
    // The grid is cleared and hidden on every navigation, even when the QCID is not found.
    strngrd1->setRowCount(0);
    strngrd1->hide();
    // In practice the two answer buttons are hidden here; showOperationQuestion may show Cpbtbtn
    // again for an answered operation question.
    if (::testID == 0) {
        Cpbtbtn->hide();
        Gbcpbtn->hide();
    }
    const QJsonArray sections = QJsonDocument::fromJson(questionJson.toUtf8()).array();
    QString previous;
    bool found = false;
    bool first = false;
    bool last = true;
    QJsonObject target;
    int targetBID = 0;
    int targetIndexInSection = 0;
    int i = 0;
    // The sections are walked as one flat list: i counts across sections, and j restarts at 0 in
    // each section.
    for (const auto &sectionValue : sections) {
        const QJsonObject section = sectionValue.toObject();
        int j = 0;
        for (const auto &value : section.value(QStringLiteral("List")).toArray()) {
            const QJsonObject question = value.toObject();
            const QString id = question.value(QStringLiteral("QCID")).toString();
            // The id after the target becomes the next one. If the target is last overall, last
            // stays true and the next button is disabled.
            if (found && last) {
                nextOperationQCID = id;
                last = false;
            } else if (!found && id == QCID) {
                found = true;
                target = question;
                targetBID = section.value(QStringLiteral("BID")).toInt();
                targetIndexInSection = j;
                first = i == 0;
                // The first question overall is its own previous one, so the previous button then
                // has nowhere to go and is disabled.
                prevOperationQCID = first ? id : previous;
                nextOperationQCID = id;
            }
            previous = id;
            ++i;
            ++j;
        }
    }
    if (!found)
        return;
    // TypeNo is read as a JSON number and compared as text.
    const QString typeNo = QString::number(target.value(QStringLiteral("TypeNo")).toInt());
    if (typeNo != QLatin1String("27")) {
        // The first question of a section scrolls to the section heading, and any later one
        // scrolls to the question itself.
        if (targetIndexInSection > 0)
            moveScript(QStringLiteral("locationGo(") + JsonText::quote(QCID) + QLatin1Char(')'));
        else
            moveScript(QStringLiteral("locationBIDGo(") + JsonText::quote(QString::number(targetBID)) + QLatin1Char(')'));
    } else {
        showOperationQuestion(QCID);
    }
    PreTiBtn->setEnabled(!first);
    NextTiBtn->setEnabled(!last);
}

void TtrainMainForm::showOperationQuestion(const QString &QCID)
{
    TUniQuery query(DbCtrlForm ? &DbCtrlForm->UniCtn : nullptr);
    ctl->execSQL(query, QStringLiteral("select * from Exam_QuesContent where QCID=?"), {QCID});
    if (query.eof())
        return;
    currentQuestion.QCID = query.fieldAsString(QStringLiteral("QCID"));
    currentQuestion.TypeNo = query.fieldAsString(QStringLiteral("TypeNo"));
    currentQuestion.ParentID = query.fieldAsString(QStringLiteral("ParentID"));
    currentQuestion.Difficulty = query.fieldAsString(QStringLiteral("Difficulty"));
    currentQuestion.TitleHTML = query.fieldAsString(QStringLiteral("TitleHTML"));
    currentQuestion.TitleText = query.fieldAsString(QStringLiteral("TitleText"));
    currentQuestion.rightAnswer = query.fieldAsString(QStringLiteral("rightAnswer"));
    currentQuestion.Thinking = query.fieldAsString(QStringLiteral("Thinking"));
    currentQuestion.CollRecord = query.fieldAsString(QStringLiteral("CollRecord"));
    currentQuestion.SearchContent = query.fieldAsString(QStringLiteral("SearchContent"));
    currentQuestion.QRecord = query.fieldAsString(QStringLiteral("record"));
    currentQuestion.JsonStr = query.fieldAsString(QStringLiteral("JsonStr"));
    currentQuestion.doAnswer = query.fieldAsString(QStringLiteral("doAnswer"));
    currentQuestion.RorW = query.fieldAsString(QStringLiteral("AnsROrW"));
    currentQuestion.SID = query.fieldAsString(QStringLiteral("SID"));
    // The file path is built as "operationdata\" + FileURL + "\", with a trailing backslash.
    currentQuestion.FileURL = QStringLiteral("operationdata\\") + query.fieldAsString(QStringLiteral("FileURL"))
                              + QLatin1Char('\\');
    Panel4->show();
    // The operation panel is brought above the web page, which is sent behind it.
    Panel4->raise();
    WebBrowser1->lower();
    setBarInfo(trainInfoLabel->text());
    // A CollRecord that is empty or "0" means not a favourite, so only the add button shows.
    const bool favourite = currentQuestion.CollRecord != QLatin1String("0") && !currentQuestion.CollRecord.isEmpty();
    QxscBtn->setVisible(favourite);
    SCBtn->setVisible(!favourite);
    CkbjBtn->setVisible(!currentQuestion.QRecord.isEmpty());
    TjbjBtn->setVisible(currentQuestion.QRecord.isEmpty());
    // Every operation answer with this QCID is checked and the last match decides; redo is offered
    // only in practice for an answered question.
    for (const TActionQuestion &entry : operationAnswers)
        if (entry.QCID == currentQuestion.QCID)
            Cpbtbtn->setVisible(entry.IsDo == QLatin1String("1") && ::testID == 0);
    fillOperationPage();
}

// The panel's page loads when the panel is first shown: a learner who steps
// to an operation question at once finds it still loading, and it is filled
// when it has loaded instead.
void TtrainMainForm::fillOperationPage()
{
    // A busy browser is left alone; WebBrowser2DocumentComplete calls this again when the page has
    // loaded.
    if (WebBrowser2->isBusy())
        return;
    if (ctl)
        ctl->makeHTML(tagOf(xsdaBtn) != 0 ? currentQuestion.TitleHTML + currentQuestion.Thinking
                                          : currentQuestion.TitleHTML,
                      WebBrowser2);
    setHtmlFormat2();
}

void TtrainMainForm::WebBrowser2DocumentComplete()
{
    // Refills only while the panel is visible and holds an operation question, so other page loads
    // leave it alone.
    if (!Panel4->isHidden() && currentQuestion.TypeNo == QLatin1String("27"))
        fillOperationPage();
}

void TtrainMainForm::PreTiBtnClick()
{
    gotoQuestion(prevOperationQCID);
}

void TtrainMainForm::NextTiBtnClick()
{
    gotoQuestion(nextOperationQCID);
}

// The colour of one card button from what is stored of its entries (one, or
// the sub-questions of a composite question): before grading answered once
// every entry is answered; after grading right or wrong by the answered
// entries; unanswered otherwise.
int TtrainMainForm::cardColourOf(const TDescInfo &section, int first, int end) const
{
    bool allDone = true;
    bool anyDone = false;
    bool anyWrong = false;
    for (int e = first; e < end; ++e) {
        const TActionQuestion &entry = section.QuesList.at(e);
        if (entry.IsDo != QLatin1String("1")) {
            allDone = false;
            continue;
        }
        anyDone = true;
        // Any answered entry whose IsOK is not exactly "1" counts as wrong.
        if (entry.IsOK != QLatin1String("1"))
            anyWrong = true;
    }
    if (alreadyPiyue)
        return !anyDone ? unansweredColour : anyWrong ? wrongColour : rightColour;
    return allDone ? answeredColour : unansweredColour;
}

// Every card button is painted from the stored state alone, never from what
// it showed before, so answers, grading, redo and a change of colour scheme
// all leave the card telling the truth.
void TtrainMainForm::paintCard()
{
    size_t i = 0;
    for (const TDescInfo &section : practiceInfo.sections) {
        for (int e = 0; e < section.QuesList.size() && i < cardButtons.size(); ++i) {
            // The entries of one composite question share one button, as on building.
            const QString parent = section.QuesList.at(e).ParentID;
            // An entry with no ParentID is a run of one; otherwise the run spans every consecutive
            // entry with the same parent.
            int end = e + 1;
            while (!parent.isEmpty() && end < section.QuesList.size() && section.QuesList.at(end).ParentID == parent)
                ++end;
            // i advances once per run, matching the one button per composite question made on
            // building.
            setButtonColour(cardButtons[i].Btn, cardColourOf(section, e, end));
            e = end;
        }
    }
}

void TtrainMainForm::updateDoneCounter()
{
    int done = 0;
    for (const TDescInfo &section : practiceInfo.sections) {
        // Only sections of TypeNo 9, 11 or 28 are counted per composite question; in every other
        // section each answered entry counts once.
        const bool composite = section.TypeNo == QLatin1String("9") || section.TypeNo == QLatin1String("11")
                               || section.TypeNo == QLatin1String("28");
        if (!composite) {
            for (const TActionQuestion &entry : section.QuesList)
                if (entry.IsDo == QLatin1String("1"))
                    ++done;
            continue;
        }
        // Consecutive entries of one composite question form one run.
        for (int e = 0; e < section.QuesList.size();) {
            const QString parent = section.QuesList.at(e).ParentID;
            bool complete = true;
            int end = e;
            do {
                // A run counts as done unless one of its entries has IsDo "0".
                if (section.QuesList.at(end).IsDo == QLatin1String("0"))
                    complete = false;
                ++end;
            } while (!parent.isEmpty() && end < section.QuesList.size()
                     && section.QuesList.at(end).ParentID == parent);
            if (complete)
                ++done;
            e = end;
        }
    }
    const int n = practiceInfo.count;
    // With 10 questions and 4 done the text reads "已做4题/共10题  剩余6题".
    PCaptionTiInfo = QStringLiteral("已做%1题/共%2题  剩余%3题").arg(done).arg(n).arg(n - done);
    // In exams the countdown text, once the timer has set it, goes before the count.
    if (!PCaptionInfo.isEmpty() && ::testID == 1)
        trainInfoLabel->setText(PCaptionInfo + QStringLiteral("  ") + PCaptionTiInfo);
    else
        trainInfoLabel->setText(PCaptionTiInfo);
    setBarInfo(trainInfoLabel->text());
}

void TtrainMainForm::setBarInfo(const QString &text)
{
    if (mainlinks::OperationBar *bar = mainlinks::operationBar())
        bar->setInfo(text);
}

void TtrainMainForm::xsdaBtnClick()
{
    // Tag 0 means answers are hidden. The click shows them in the page and on the operation panel,
    // swaps the face and stores Tag 1, and the reverse click undoes each step.
    if (tagOf(xsdaBtn) == 0) {
        runScript(QStringLiteral("AllDisplay(\"block\")"));
        setFace(xsdaBtn, QStringLiteral("Image\\Main\\ycda.bmp"));
        xsdaBtn->setProperty("Tag", 1);
        // The operation panel is rebuilt only when a question is loaded on it.
        if (ctl && !currentQuestion.QCID.isEmpty())
            ctl->makeHTML(currentQuestion.TitleHTML + currentQuestion.Thinking, WebBrowser2);
    } else {
        runScript(QStringLiteral("AllDisplay(\"none\")"));
        setFace(xsdaBtn, QStringLiteral("Image\\Main\\xsda.bmp"));
        xsdaBtn->setProperty("Tag", 0);
        if (ctl && !currentQuestion.QCID.isEmpty())
            ctl->makeHTML(currentQuestion.TitleHTML, WebBrowser2);
    }
}

void TtrainMainForm::yctkBtnClick()
{
    // Hiding the card gives its width back to the page and the operation panel. Showing it narrows
    // both by the card's width, puts it at their right edge and gives it the panel's height.
    if (Panel2->isVisible()) {
        Panel2->hide();
        setFace(yctkBtn, QStringLiteral("Image\\Main\\xstk.bmp"));
        WebBrowser1->resize(Image1->width(), WebBrowser1->height());
        Panel4->resize(Image1->width(), Panel4->height());
    } else {
        Panel2->show();
        setFace(yctkBtn, QStringLiteral("Image\\Main\\yctk.bmp"));
        WebBrowser1->resize(Image1->width() - Panel2->width(), WebBrowser1->height());
        Panel4->resize(Image1->width() - Panel2->width(), Panel4->height());
        Panel2->move(Panel4->width(), Panel2->y());
        Panel2->resize(Panel2->width(), Panel4->height());
    }
}

void TtrainMainForm::Timer1Timer()
{
    // The timer counts seconds upward; the exam ends on the tick that reaches examSeconds exactly.
    ++elapsedSeconds;
    if (elapsedSeconds != examSeconds) {
        const int remaining = examSeconds - elapsedSeconds;
        // Past the limit the remaining time is negative and the tick does nothing, so timeUp runs
        // only once.
        if (remaining <= 0)
            return;
        // Under a minute only seconds are shown; 125 seconds show as 2 minutes 5 seconds.
        if (remaining < 60)
            PCaptionInfo = QStringLiteral("%1 秒").arg(remaining);
        else
            PCaptionInfo = QStringLiteral("剩余：%1分钟%2秒").arg(remaining / 60).arg(remaining % 60);
        trainInfoLabel->setText(PCaptionInfo + QStringLiteral("  ") + PCaptionTiInfo);
        setBarInfo(trainInfoLabel->text());
        return;
    }
    timeUp();
}

void TtrainMainForm::timeUp()
{
    // The timer stops and the start button is disabled before any dialog, so no further tick can
    // call this again.
    Timer1->stop();
    PCaptionInfo = QStringLiteral("剩余：0 秒");
    ksdtbtn->setEnabled(false);
    if (OperationReturn) {
        if (mainlinks::OperationBar *bar = mainlinks::operationBar()) {
            // The work on screen is handed in with the exam: the bar asks its
            // accounting program for the answers before it closes, and its
            // result counts in the grading below.
            bar->handInAtTimeUp();
            bar->dialog()->hide();
            show();
            OperationReturn = false; // back, with the bar closing
            operationHandedIn = true;
            // The bar's result is stored only when the bar reports the question done: "2" when it
            // was answered wrong, "1" otherwise.
            if (bar->questionDone())
                storeOperationResult(QStringLiteral("1"), bar->answeredRight() ? QStringLiteral("1") : QStringLiteral("2"));
            bar->dialog()->close();
        }
    }
    // With any answer stored, the learner is told and the exam is graded; otherwise they may quit,
    // ending the dialog with 8.
    const bool answered = practiceInfo.anyAnswered();
    if (answered) {
        dialogs::messageBox(this, QStringLiteral("交卷时间已到，请交卷"), QStringLiteral("考试提示"),
                            dialogs::MB_OK | dialogs::MB_ICONQUESTION);
        gradeOrRedo();
        return;
    }
    if (dialogs::messageBox(this, QStringLiteral("交卷时间已到，您未作答是否退出考试？"), QStringLiteral("考试提示"),
                            dialogs::MB_YESNO)
        == dialogs::IDYES) {
        done(8);
        return;
    }
    // Declining to quit grades the empty paper in the page. On success the grade button becomes
    // redo (Tag 2) and answers are shown, with xsdaBtn Tag 1 matching that state for xsdaBtnClick.
    if (!gradeInPage(QStringLiteral("PiYue(1)")))
        return;
    pyBtn->setEnabled(true);
    pyBtn->setProperty("Tag", 2);
    setFace(pyBtn, QStringLiteral("Image\\Main\\cxdt.bmp"));
    setFace(xsdaBtn, QStringLiteral("Image\\Main\\ycda.bmp"));
    xsdaBtn->setProperty("Tag", 1);
}

void TtrainMainForm::setCardColour(const QString &colour)
{
    // Only "#FDFDFD" selects the first number; any other text selects the second.
    const int number = colour == QLatin1String("#FDFDFD") ? 16645629 : 15859185;
    quesSBox->setProperty("Color", number);
    // Its palette, not a style sheet: a style sheet set here would polish the
    // card buttons anew and drop the colours they show.
    QPalette palette = quesSBox->palette();
    palette.setColor(QPalette::Window, colourFromNumber(number));
    quesSBox->setPalette(palette);
    // Repainting afterwards restores each button's colour from the stored answers.
    paintCard();
}

namespace {

struct PageLook
{
    QString size, font, colour;
};

PageLook savedLook()
{
    // Each value has two fallbacks: one for a missing key and one for a key that is present but
    // empty. For the colour these differ: a missing key gives "#F1FDF1" and an empty value gives
    // "#FDFDFD".
    const auto read = [](const char *section, const char *key, const char *missing, const char *empty) {
        const QString value = TKevro::readINIValue(QStringLiteral("config.ini"), QLatin1String(section),
                                                   QLatin1String(key), QString::fromUtf8(missing));
        return value.isEmpty() ? QString::fromUtf8(empty) : value;
    };
    return {read("NorConfig", "fontSizeZF", "14", "14"), read("NorConfig", "fontZF", "宋体", "宋体"),
            read("bjColorModel", "color", "#F1FDF1", "#FDFDFD")};
}

} // namespace

void TtrainMainForm::setHtmlFormat()
{
    const PageLook look = savedLook();
    // The page takes the font size as a quoted string through three functions, while the operation
    // panel's setfont below takes it bare as a number.
    runScript(QStringLiteral("setfontSize(%1);SetFontFamily(%2);SetBackGroundColor(%3)")
                  .arg(JsonText::quote(look.size), JsonText::quote(look.font), JsonText::quote(look.colour)));
}

void TtrainMainForm::setHtmlFormat2()
{
    const PageLook look = savedLook();
    const QString script = QStringLiteral("setfont(%1,%2,%3)")
                               .arg(JsonText::bare(look.size), JsonText::quote(look.font), JsonText::quote(look.colour));
    // The script goes through ctl when it exists and straight to the browser otherwise.
    if (ctl)
        ctl->excuteJSFnc(script, WebBrowser2);
    else
        WebBrowser2->execScript(script);
}

void TtrainMainForm::szBtnClick()
{
    // The open instance is reused when there is one; otherwise a temporary one is made and
    // destroyed when this method returns.
    std::unique_ptr<TtrainYmszForm> own;
    TtrainYmszForm *settings = trainYmszForm;
    if (!settings) {
        own = std::make_unique<TtrainYmszForm>(this);
        settings = own.get();
    }
    // The saved settings are loaded into the form before it is shown.
    settings->getConfig();
    dialogs::showModal(settings);
}
