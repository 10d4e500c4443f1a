#pragma once
#include "listmoduleframe.h"

class QPushButton;

// The notes page: the questions that carry a learner's note, grouped by
// chapter or score type, and a practice of the noted questions of a group.
// Notes are written and cleared in the practice window.
class TyhbjFrame : public TListModuleFrame
{
    Q_OBJECT
public:
    // The views, in the order of their buttons (the subject view has no
    // visible button).
    enum View { BySubject = 0, ByChapter = 1, ByType = 2 };

    explicit TyhbjFrame(QWidget *parent = nullptr);

    // Called each time the page is brought to the front.
    void initInterFace();

    QPushButton *akmBtn;
    QPushButton *azjBtn;
    QPushButton *atxBtn;

    // Handlers.
    void praBtnClick();
    void DBGridEh1DblClick();

    void listBySubject();
    void listByChapter();
    void listByType();
    void practiseNoted(int view);

protected:
    void listView(int view) override;
    void applyFace() override;
    // The practise button stays, also over an empty list.
    void showActions(bool shown) override;

private:
    QStringList notedIds(int view);
};
