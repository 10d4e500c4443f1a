#pragma once
#include <QDialog>

// Placeholder for the notes dialog: created at start-up in its place until its own
// code arrives, so the start-up order stays complete.
class TtrainKsbjForm : public QDialog
{
    Q_OBJECT
public:
    explicit TtrainKsbjForm(QWidget *parent = nullptr)
        : QDialog(parent)
    {
    }
};
