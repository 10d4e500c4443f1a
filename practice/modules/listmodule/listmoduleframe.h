#pragma once
#include "gridheadings.h"
#include "modulegrid.h"
#include "nodatapanel.h"
#include "sqlstatement.h"

#include <QVariantList>
#include <QWidget>

class QLabel;
class TBitmapButton;
class TQueryTableModel;
class TUniQuery;
class TViewButtons;
struct PracticeRun;

// A module page that lists groups of questions in a grid: a caption, view
// buttons of which one is held down, column headings drawn above the grid, a
// notice over the grid when nothing is listed, and action buttons below it.
// Each list has the columns "编号" (shown as the row number), "标题", a count
// and a hidden key; the current row is the selected group.
//
// A subclass lists its views (listView) and lays out its columns (applyFace);
// the practice it starts from a row returns the grid to that row.
class TListModuleFrame : public QWidget
{
    Q_OBJECT
public:
    struct Texts
    {
        QString caption;       // the module caption above the view buttons
        QStringList headings;  // one per shown column
        QString noData;        // the notice of the no-data panel
    };

    TListModuleFrame(const Texts &texts, QWidget *parent = nullptr);
    ~TListModuleFrame() override;

    // Holds the view's button down, makes it the current view and lists it.
    void showView(int view);
    // True while rows are shown (the no-data panel is hidden).
    bool listShown() const { return listShown_; }

    QLabel *Label1;
    TViewButtons *viewButtons;
    TModuleGrid *DBGridEh1;
    // The grid's data source: a copy of the current list.
    TQueryTableModel *dsDsrc;
    TNoDataPanel *pnlNoData;
    TBitmapButton *praBtn;
    // The current view.
    int cuType = 0;

protected:
    // Runs the view's statements and shows the result (showList).
    virtual void listView(int view) = 0;
    // The grid's column widths for the current width (the window layout's rule).
    virtual void applyFace() = 0;
    // Places the action buttons below the grid, whose geometry is already set.
    virtual void placeActions();
    // Shows or hides the action buttons with the list.
    virtual void showActions(bool shown);

    // Shows the query's rows, or the no-data panel when `hasData` is false.
    void showList(TUniQuery &query, bool hasData);
    // Runs a statement that returns no rows; a failure is shown in the
    // standard error box and the result is false.
    static bool execReported(TUniQuery &query, const QString &sql, const QVariantList &values = {});
    // Opens `query` on `select` over the temporary table `table`, made afresh:
    // dropped, created with an "ID" key that numbers the rows and `columns`,
    // and filled by `fills` in order. A failing table statement is shown in the
    // standard error box and the result is false, with nothing opened.
    static bool openThroughTable(TUniQuery &query, const QString &table, const QString &columns,
                                 const SqlStatementList &fills, const QString &select);
    // Asks "<question>" (caption "提示", OK and Cancel); true on OK.
    bool confirm(const QString &question);
    // The text of a column of the current row.
    QString currentText(const QString &column) const;
    // Runs a practice from the current row; on result 8 the current view is
    // listed again and the grid returns to the row.
    int practiseKeepingRow(const PracticeRun &run);

    void resizeEvent(QResizeEvent *event) override;

    // The grid's area on the page.
    static constexpr int margin = 10;
    static constexpr int gridTop = 104;
    static constexpr int barHeight = 52;

private:
    void layOut();

    TGridHeadings headings_;
    bool listShown_ = false;
};
