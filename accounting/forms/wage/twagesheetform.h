#pragma once
#include "listwindowchrome.h"

#include <QDialog>

class TDM;

// The wage sheet directory "工资表目录": the sheets in a row-select grid; 修改
// walks the current sheet through the wage-sheet wizard.
class TWageSheetForm : public QDialog, public ListWindowChrome
{
    Q_OBJECT

public:
    TWageSheetForm(TDM *DM, QWidget *parent);

    // 修改: the wizard from its first page; on 完成 its name and date become
    // the current sheet's.
    void ModifyActExecute();
    void BtnOutClick();

private:
    TDM *DM_;
};
