#pragma once
#include <QDialog>

// Placeholder for the demo window: created at start-up in its place until its own
// code arrives, so the start-up order stays complete.
class TflashForm : public QDialog
{
    Q_OBJECT
public:
    explicit TflashForm(QWidget *parent = nullptr)
        : QDialog(parent)
    {
    }
};
