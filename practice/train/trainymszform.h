#pragma once
#include <QDialog>
#include <QString>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The page-settings dialog: font, font size and colour scheme of the question
// pages. Every change shows at once in the practice window; every close saves.
class TtrainYmszForm : public QDialog
{
    Q_OBJECT
public:
    explicit TtrainYmszForm(QWidget *parent = nullptr);
    ~TtrainYmszForm() override;

    QLabel *imgtop = nullptr;
    QLabel *lbl1 = nullptr;
    QPushButton *closeBtn = nullptr;
    QButtonGroup *RzRadioGroup2 = nullptr; // 0 "正常模式", 1 "护眼模式"
    QRadioButton *normalItem = nullptr;
    QRadioButton *eyeCareItem = nullptr;
    QComboBox *ComboBox1 = nullptr; // font
    QComboBox *ComboBox2 = nullptr; // size

    // Reads the stored choice and lists the fonts that can show the pages.
    void getConfig();
    void Preview();
    // The selected colour scheme: 0, 1, or -1 when none is selected.
    int itemIndex() const;
    void setItemIndex(int index);
    void closeBtnClick();

    // Every way of closing saves the choice.
    void done(int r) override;

private:
    void FormClose();

    QString storedFont; // the font read by getConfig, kept when nothing is selected
};

extern TtrainYmszForm *trainYmszForm;
