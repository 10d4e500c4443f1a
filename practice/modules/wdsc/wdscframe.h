#pragma once
#include "listmoduleframe.h"

class QPushButton;

// The favourites page: the learner's favourite questions grouped by chapter,
// score type or the time they were marked; the favourite mark of a group can
// be removed, and its favourites practised.
class TwdscFrame : public TListModuleFrame
{
    Q_OBJECT
public:
    // The views, in the order of their buttons (the subject view has no
    // visible button).
    enum View { BySubject = 0, ByChapter = 1, ByType = 2, ByTime = 3 };

    explicit TwdscFrame(QWidget *parent = nullptr);

    // Called each time the page is brought to the front.
    void initInterFace();

    QPushButton *akmBtn;
    QPushButton *azjBtn;
    QPushButton *atxBtn;
    QPushButton *asjBtn;
    // Removes the favourite mark of the selected group.
    TBitmapButton *scBtn;

    // Handlers.
    void praBtnClick();
    void scBtnClick();
    void DBGridEh1DblClick();

    void listBySubject();
    void listByChapter();
    void listByType();
    void listByTime();
    void removeFavourites(int view);
    void practiseFavourites(int view);

protected:
    void listView(int view) override;
    void applyFace() override;
    void placeActions() override;
    void showActions(bool shown) override;

private:
    // The grouped views: the temporary list with its key column, filled by
    // `insert`, then shown.
    void listGrouped(const QString &keyColumn, const QString &insert);
    // The condition, after "CollRecord=1", that picks the selected group's
    // favourites at every level, with its values.
    QString groupCondition(int view, QVariantList &values) const;
};
