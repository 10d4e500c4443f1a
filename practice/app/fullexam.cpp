// The full exam of the main window: a random paper for every top-level
// subject, each taken as a timed exam after its exam-room notice.
#include "mainform.h"

#include "dialogs.h"
#include "kcloginform.h"
#include "mnkcframe.h"
#include "randompaper.h"
#include "trainmainform.h"
#include "trainrun.h"

#include <QLabel>

namespace {

// The run parameters of one subject's exam, grouped by score type.
void prepareRun(const TRandomRecord &paper)
{
    isWX = QStringLiteral("0");
    reviewRedone = QStringLiteral("0");
    testID = 1;
    examAnswerJson.clear();
    groupMode = 0;
    practiceCID = paper.QID;
    examGID.clear();
    examName.clear();
    quesIdList = QLatin1Char('(') + paper.idString + QLatin1Char(')');
    examStartTime = trainrun::examTimeText();
    trainMainForm->titleLabel->setText(QLatin1Char('[') + paper.QName + QStringLiteral("-全真考试][") + examStartTime
                                       + QLatin1Char(']'));
}

// Runs one subject; false when the series ends here.
bool takeSubject(const TRandomRecord &paper)
{
    // Checked before the notice: a subject without questions would otherwise
    // become a timed exam with nothing to answer.
    if (paper.idString.isEmpty()) {
        dialogs::showMessage(QStringLiteral("科目“%1”暂无可抽取的试题，本科目不进行考试。").arg(paper.QName));
        return true;
    }
    if (!kcloginForm->ActivePageByQname(paper.QName)) {
        dialogs::showMessage(QStringLiteral("没有科目“%1”的考场须知，全真考试到此结束。").arg(paper.QName));
        return false;
    }
    if (dialogs::showModal(kcloginForm) != 1)
        return false;
    prepareRun(paper);
    trainMainForm->ShowModal();
    return true;
}

} // namespace

void TMainForm::czkcBtnClick()
{
    if (!kcloginForm || !trainMainForm)
        return;
    const int before = focusTag();
    setFocusTag(7);
    mnkcFrame->CreateRandomArray();
    const QVector<TRandomRecord> papers = randomPaperList;
    for (const TRandomRecord &paper : papers)
        if (!takeSubject(paper))
            break;
    returnToModule(before);
}

// The module that was in front comes back, initialised again; a page opened
// from the home page stays in front as it is.
void TMainForm::returnToModule(int module)
{
    switch (module) {
    case 1:
        indexBtnClick();
        break;
    case 2:
        ksznBtnClick();
        break;
    case 3:
        kstkBtnClick();
        break;
    case 4:
        mnkcBtnClick();
        break;
    case 5:
        ctczBtnClick();
        break;
    default:
        break;
    }
}
