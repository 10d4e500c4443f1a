// The question page's commands and the operation panel's per-question actions.
#include "trainmainform.h"

#include "bitmapbutton.h"
#include "ctl.h"
#include "dbctrl.h"
#include "delimitedtext.h"
#include "dialogs.h"
#include "formlookup.h"
#include "jsontext.h"
#include "mainlinks.h"
#include "paths.h"
#include "trainksbjform.h"
#include "trainrun.h"
#include "webbrowser.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

namespace {

// Returns the shared trainKsbjForm when one exists. Otherwise it creates an editor owned by the
// caller's `own`, so the returned pointer is valid only while `own` lives.
TtrainKsbjForm *noteEditor(QWidget *owner, std::unique_ptr<TtrainKsbjForm> &own)
{
    if (trainKsbjForm)
        return trainKsbjForm;
    own = std::make_unique<TtrainKsbjForm>(owner);
    return own.get();
}

} // namespace

void TtrainMainForm::WebBrowser1NavigateComplete2(const QString &address)
{
    // Only navigations the page starts itself, after loading has finished, count as commands.
    // moveScript sets ownNavigation so that the navigation caused by its own script is skipped
    // once. The flag is cleared after every notification.
    if (!WebBrowser1->isBusy() && !ownNavigation)
        pageNavigated(address);
    ownNavigation = false;
}

void TtrainMainForm::pageNavigated(const QString &address)
{
    // An address without "*" carries no command. For "x*QCID=5#c=biji#v=1 y" the item is
    // "QCID=5#c=biji#v=1".
    if (!address.contains(QLatin1Char('*')))
        return;
    // Blanks separate items as well as "*"; the command is the second item.
    const QString item = address.section(QLatin1Char('*'), 1, 1).section(QLatin1Char(' '), 0, 0);
    runPageCommand(item);
}

void TtrainMainForm::runPageCommand(const QString &text)
{
    // The command is "#"-separated key=value pairs, and only the values are used: QCID, then
    // command, then argument. Any piece without "=" drops the whole command, and pieces after the
    // third are checked but unused. For example, "a=12#b=NowAnswer#c=1" gives QCID 12, command
    // NowAnswer and argument 1.
    const QStringList pieces = text.split(QLatin1Char('#'));
    if (pieces.size() < 3)
        return;
    QStringList values;
    for (const QString &piece : pieces) {
        const QStringList parts = piece.split(QLatin1Char('='));
        if (parts.size() < 2)
            return;
        values.append(parts.at(1));
    }
    const QString &QCID = values.at(0);
    const QString &command = values.at(1);
    const QString &argument = values.at(2);
    if (command == QLatin1String("shoucang")) {
        // Unlike SCBtnClick, the page's collect command also marks the child questions whose
        // ParentID is this QCID.
        ctl->execSQL(*trainZQuery,
                     QStringLiteral("update Exam_QuesContent set CollRecord=?,CollDate=datetime(\"now\", \"localtime\") "
                                    "where (QCID=? or ParentID=?) "),
                     {argument, QCID, QCID});
    } else if (command == QLatin1String("CuoTiFanKui")) {
        openFeedback(QCID);
    } else if (command == QLatin1String("NowAnswer")) {
        setAnswered(QCID, argument);
        pyBtn->setEnabled(practiceInfo.anyAnswered());
        updateDoneCounter();
    } else if (command == QLatin1String("ActionStart")) {
        // Moves to the question, then takes the same path as the "开始答题" button.
        gotoQuestion(QCID);
        ksdtbtn->click();
    } else if (command == QLatin1String("piyue")) {
        // Reports count only while gradeInPage is running a grading script; a late report is
        // dropped so it is not stored a second time.
        if (!awaitingGrading)
            return;
        gradingReported = true;
        storeGrading();
    } else if (command == QLatin1String("biji")) {
        editPageNote(QCID);
    }
}

QString TtrainMainForm::shownNoteText(const QString &stored) const
{
    QString text = stored;
    // noteToStore writes every break as "velkor002", so a saved note always comes back with CRLF
    // breaks.
    text.replace(QStringLiteral("velkor002"), QStringLiteral("\r\n"));
    text.replace(QStringLiteral("velkor0001"), QStringLiteral("\n"));
    return text;
}

QString TtrainMainForm::noteToStore(const QString &text) const
{
    QString note = text.trimmed();
    // CRLF is replaced first so it becomes one marker, not two. For example, "a\r\nb\nc" becomes
    // "avelkor002bvelkor002c".
    note.replace(QStringLiteral("\r\n"), QStringLiteral("velkor002"));
    note.replace(QLatin1Char('\r'), QStringLiteral("velkor002"));
    note.replace(QLatin1Char('\n'), QStringLiteral("velkor002"));
    return note;
}

void TtrainMainForm::editPageNote(const QString &QCID)
{
    // The note is read fresh from the database; a missing row gives an empty note.
    ctl->execSQL(*trainZQuery, QStringLiteral("select [record] from Exam_QuesContent where QCID=?"), {QCID});
    const QString stored = trainZQuery->eof() ? QString() : trainZQuery->fieldAsString(QStringLiteral("record"));
    std::unique_ptr<TtrainKsbjForm> own;
    TtrainKsbjForm *editor = noteEditor(this, own);
    editor->Memo1->setPlainText(shownNoteText(stored));
    // Only result 1 saves; any other result leaves the stored note untouched.
    if (dialogs::showModal(editor) != 1)
        return;
    const QString note = noteToStore(editor->Memo1->toPlainText());
    // The note is written to the question and to every question whose ParentID is this QCID.
    ctl->execSQL(*trainZQuery,
                 QStringLiteral("update Exam_QuesContent set record=? where QCID=? or QCID in (select QCID from "
                                "Exam_QuesContent where Exam_QuesContent.[ParentID]=?);"),
                 {note, QCID, QCID});
    // Tells the page whether the question now has a note: 1 if it is non-empty, 0 if it is empty.
    runScript(QStringLiteral("IsBiJiNull(") + JsonText::quote(QCID) + (note.isEmpty() ? QStringLiteral(",0)")
                                                                                        : QStringLiteral(",1)")));
}

void TtrainMainForm::setAnswered(const QString &QCID, const QString &value)
{
    // If several entries match, the last one across all sections wins. An unknown QCID changes
    // nothing and the card is not repainted.
    TActionQuestion *found = nullptr;
    for (TDescInfo &section : practiceInfo.sections)
        for (TActionQuestion &entry : section.QuesList)
            if (entry.QCID == QCID)
                found = &entry;
    if (!found)
        return;
    found->IsDo = value;
    // A cleared answer shows unanswered again: the card follows the entries.
    paintCard();
}

void TtrainMainForm::SCBtnClick(int tag)
{
    // Tag 1 collects and tag 0 uncollects. The button pair swaps so that the opposite action
    // shows.
    QxscBtn->setVisible(tag != 0);
    SCBtn->setVisible(tag == 0);
    ctl->execSQL(*trainZQuery,
                 QStringLiteral("update Exam_QuesContent set CollRecord=?,CollDate=datetime(\"now\", \"localtime\") "
                                "where (QCID=? ) "),
                 {QString::number(tag), currentQuestion.QCID});
    // Keeps the in-memory question in step with the row just written.
    currentQuestion.CollRecord = QString::number(tag);
}

void TtrainMainForm::CkbjBtnClick()
{
    std::unique_ptr<TtrainKsbjForm> own;
    TtrainKsbjForm *editor = noteEditor(this, own);
    editor->Memo1->setPlainText(shownNoteText(currentQuestion.QRecord));
    if (dialogs::showModal(editor) != 1)
        return;
    const QString note = noteToStore(editor->Memo1->toPlainText());
    ctl->execSQL(*trainZQuery, QStringLiteral("update Exam_QuesContent set record=? where QCID=? ;"),
                 {note, currentQuestion.QCID});
    currentQuestion.QRecord = note;
    // An empty note brings back the add button; any text shows the view button.
    CkbjBtn->setVisible(!note.isEmpty());
    TjbjBtn->setVisible(note.isEmpty());
}

void TtrainMainForm::CtfkbtnClick()
{
    openFeedback(currentQuestion.QCID);
}

void TtrainMainForm::openFeedback(const QString &QCID)
{
    feedbackQCID = QCID;
    feedbackDisplayID = QStringLiteral("1");
    // An exam shows no answer before it is handed in, this way neither.
    feedbackShowsAnswer = ::testID != 1 || alreadyPiyue;
    // If no form is found, the fields are set but nothing opens.
    if (QDialog *feedback = FormLookup::find("TtrainCtfkForm"))
        dialogs::showModal(feedback);
}

void TtrainMainForm::ksdtbtnClick()
{
    mainlinks::OperationBar *bar = mainlinks::operationBar();
    if (!bar)
        return;
    // The folder name comes from the question bank and is joined to paths of the
    // program folder and handed to the accounting program: one that leads out
    // of the question folders starts nothing.
    const QString prefix = QStringLiteral("operationdata\\");
    QString folderName = currentQuestion.FileURL;
    // For example, "operationdata\\abc" is checked as "abc"; a name without the prefix is checked
    // whole.
    if (folderName.startsWith(prefix))
        folderName = folderName.mid(prefix.size());
    if (!winpath::staysInside(folderName)) {
        dialogs::messageBox(this, QStringLiteral("本题的操作题文件夹无效，无法开始答题。"), QStringLiteral("提示"),
                            dialogs::MB_OK | dialogs::MB_ICONWARNING);
        return;
    }
    bar->setTitle(titleLabel->text());
    hide();
    // While OperationReturn is true, FormShow skips re-initialising the run when the window comes
    // back. operationHandedIn starts false for each bar run.
    OperationReturn = true;
    operationHandedIn = false;
    const int result = dialogs::showModal(bar->dialog());
    // The exam's time-up closes the bar itself: it has brought this window
    // back already, and the learner may have left the exam before the bar's
    // modal run returns here. A run that ended stays closed.
    const bool runOpen = OperationReturn || isVisible();
    // The bar tells whether the question was done and how it was graded;
    // at time-up the exam took its result already.
    if (runOpen && !operationHandedIn && result == 8 && bar->questionDone())
        storeOperationResult(QStringLiteral("1"), bar->answeredRight() ? QStringLiteral("1") : QStringLiteral("2"));
    if (OperationReturn)
        show();
    // Cleared so that the next show of the window runs the full FormShow again.
    OperationReturn = false;
}

void TtrainMainForm::storeOperationResult(const QString &barIsDo, const QString &barIsOK)
{
    // The bar's verdict is the entry's: a question done after grading shows it,
    // not what grading stored while it was still open.
    for (TDescInfo &section : practiceInfo.sections)
        for (TActionQuestion &entry : section.QuesList)
            if (entry.QCID == currentQuestion.QCID)
                entry.IsOK = barIsOK == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    setAnswered(currentQuestion.QCID, barIsDo);
    bool found = false;
    for (TActionQuestion &entry : operationAnswers)
        if (entry.QCID == currentQuestion.QCID) {
            entry.IsDo = barIsDo;
            entry.IsOK = barIsOK;
            found = true;
        }
    // A new answer entry is added only when no entry has this QCID. SID comes from toInt, which
    // yields 0 for text that is not a number.
    if (!found) {
        TActionQuestion entry;
        entry.QCID = currentQuestion.QCID;
        entry.IsDo = barIsDo;
        entry.IsOK = barIsOK;
        entry.TypeNo = currentQuestion.TypeNo;
        entry.SID = currentQuestion.SID.toInt();
        operationAnswers.append(entry);
    }
    // Answer comparison is offered only when testID is 0.
    if (::testID == 0)
        Cpbtbtn->show();
    // Any stored operation result makes grading possible, whatever the page's answers.
    pyBtn->setEnabled(true);
    updateDoneCounter();
}

void TtrainMainForm::CpbtbtnClick()
{
    QString grid;
    if (mainlinks::OperationBar *bar = mainlinks::operationBar())
        grid = bar->answerGrid(currentQuestion.QCID);
    // The grid comes as CRLF-separated lines split into cells by delimitedtext. Empty lines are
    // skipped and at most three cells are shown per row.
    const QStringList lines = grid.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    strngrd1->clearContents();
    strngrd1->setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        const QStringList cells = delimitedtext::split(lines.at(row));
        for (int column = 0; column < 3 && column < cells.size(); ++column)
            strngrd1->setItem(row, column, new QTableWidgetItem(cells.at(column)));
        // From the third row on, a row whose first two cells differ is red in those two columns.
        // The first two rows always stay black.
        const bool differ = row > 1 && cells.value(0) != cells.value(1);
        for (int column = 0; column < 2 && column < cells.size(); ++column)
            strngrd1->item(row, column)->setForeground(differ ? Qt::red : Qt::black);
    }
    // The comparison grid and the close button replace the compare button until GbcpbtnClick swaps
    // them back.
    Cpbtbtn->hide();
    strngrd1->show();
    Gbcpbtn->show();
}

void TtrainMainForm::GbcpbtnClick()
{
    Cpbtbtn->show();
    strngrd1->hide();
    Gbcpbtn->hide();
}
