#pragma once
#include "listmoduleframe.h"

class QPushButton;

// The wrong-question redo page: the learner's wrong top-level questions
// grouped by subject, score type, error count or date; the wrong marks of a
// group can be cleared, and its wrong questions practised again.
class TctczFrame : public TListModuleFrame
{
    Q_OBJECT
public:
    // The views, in the order of their buttons.
    enum View { BySubject = 0, ByType = 1, ByErrorCount = 2, ByDate = 3 };

    explicit TctczFrame(QWidget *parent = nullptr);

    // Called by the main window each time it brings this page to the front.
    void initInterFace();

    QPushButton *bySubButton;
    QPushButton *byTypeButton;
    QPushButton *byRateButton;
    QPushButton *byDateButton;
    // Clears the wrong marks of the selected group.
    TBitmapButton *bjwwdBtn;

    // Handlers.
    void praBtnClick();
    void bjwwdBtnMouseUp();
    void DBGridEh1DblClick();

    void listBySubject();
    void listByType();
    void listByErrorCount();
    void listByDate();
    void clearWrongMarks(int view);
    void practiseWrong(int view);

protected:
    void listView(int view) override;
    void applyFace() override;
    void placeActions() override;
    void showActions(bool shown) override;

private:
    // The top-level wrong questions of the selected group, at most 300.
    QStringList wrongTopLevelIds(int view);
};
