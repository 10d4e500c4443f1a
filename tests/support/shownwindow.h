// Reading what a modal window really shows: the window is opened by the code
// under test (the dialog seam off), read while it is up, and closed. With
// TESVORA_SCREENSHOTS set to a folder, the window is also saved there as a
// picture to look at.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace shownwindow {

inline void save(QWidget *window, const QString &name)
{
    const QString shots = qEnvironmentVariable("TESVORA_SCREENSHOTS");
    if (!shots.isEmpty())
        window->grab().save(QDir(shots).filePath(name + QStringLiteral(".png")));
}

// Runs open, which shows a modal window and returns once it is closed; while
// the window is up, read gets it, then it is closed. Returns whether one came.
inline bool whileShown(const std::function<void()> &open, const std::function<void(QWidget *)> &read)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *window = QApplication::activeModalWidget();
        if (!window || !window->isVisible())
            return;
        poll.stop();
        seen = true;
        read(window);
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->reject();
        else
            window->close();
    });
    poll.start();
    open();
    return seen;
}

// The texts of the window's shown buttons and labels.
inline QStringList texts(QWidget *window)
{
    QStringList found;
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (button->isVisible() && !button->text().isEmpty())
            found.append(button->text());
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->isVisible() && !label->text().isEmpty())
            found.append(label->text());
    return found;
}

} // namespace shownwindow
