#pragma once
#include <QString>

class QTableView;
class QWidget;
class TBitmapButton;

// Window layout of the practice program: the main window's frame, switching
// the main and practice windows between normal and maximised, button faces and
// the column layout of the module grids. Class methods only.
class Tview
{
public:
    Tview() = delete;

    static void initAllFace(QWidget *mainForm);
    // model 0: the main window, 1: the practice window.
    static void chageMainFaceOfDiffWinstate(int model);
    // 1 normal, 0 minimised, 2 maximised.
    static int isMaxStateTure(const QWidget *win);
    static void assignPicToBitmapBtn(TBitmapButton *bitBtn, const QString &source);

    static void chageIndexFrameFace(QTableView *grid, QWidget *pnlNoData);
    static void chagekstkFrameFace(QTableView *grid);
    static void chagemnkcFrameFace(QTableView *grid);
    static void chagectczFrameFace(QTableView *grid, QWidget *pnlNoData);
    static void chagewdscFrameFace(QTableView *grid, QWidget *pnlNoData, QWidget *scBtn);
    static void chagewgzxFrameFace(QTableView *grid, QWidget *pnlNoData);
    // The exam list's column widths, the title taking what the others leave.
    static QList<int> wgzxColumnWidths(const QTableView *grid);
    static void chageyhbjFrameFace(QTableView *grid, QWidget *pnlNoData);
};
