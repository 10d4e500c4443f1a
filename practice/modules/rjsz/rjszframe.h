#pragma once
#include <QWidget>

class QComboBox;
class QPlainTextEdit;
class QRadioButton;
class TBitmapButton;

// The settings page of the main window: the display font and size of the
// question pages with a preview, and whether the program looks for updates by
// itself. The choices are saved to config.ini and can be restored from its
// defaults.
class TrjszFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TrjszFrame(QWidget *parent = nullptr);

    // Called by the home page's settings button each time it opens this page.
    void initInterFace();

    QWidget *Panel1;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QPlainTextEdit *Memo1;
    QRadioButton *updateTRBtn;
    QRadioButton *updateFRBtn;
    TBitmapButton *hfmrBtn;
    TBitmapButton *bcszBtn;

    // Handlers.
    void hfmrBtnClick();
    void bcszBtnClick();
    void ComboBox1Change();
    void ComboBox2Change();

    void loadSettings();
    // kind 1 saves the page's choices, kind 0 copies the defaults; false when
    // config.ini could not be written, which the learner has been told.
    bool saveSettings(int kind);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createFontRow();
    void createUpdateRow();
    void createButtons();

    // The font read last, kept when the font box has no selection.
    QString storedFont;
};
