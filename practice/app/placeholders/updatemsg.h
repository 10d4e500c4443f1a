#pragma once
#include <QDialog>

// Placeholder for the update dialog: created at start-up in its place until its own
// code arrives, so the start-up order stays complete.
class TUpdatemsg : public QDialog
{
    Q_OBJECT
public:
    explicit TUpdatemsg(QWidget *parent = nullptr)
        : QDialog(parent)
    {
    }
};
