#pragma once
#include <QWidget>

class QLabel;
class QMovie;

// The splash window shown while the program creates its windows and opens the
// question database: the splash picture when there is one, otherwise a welcome text.
class TSplashFrom : public QWidget
{
    Q_OBJECT
public:
    explicit TSplashFrom(QWidget *parent = nullptr);

    QLabel *Image1;
    QLabel *Label1;

private:
    void FormCreate();

    QMovie *picture = nullptr;
};
