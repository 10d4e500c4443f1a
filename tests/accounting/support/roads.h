#pragma once
// The two roads a learner takes through a dialog or wizard, with real key and
// mouse events on the shown widgets:
//  - keyboard: Tab from box to box, each value typed and confirmed with
//    Enter, buttons pressed with Space or Enter once Tab has reached them;
//  - mouse: each box clicked, its text selected and replaced, entries chosen
//    from the dropped-down list, buttons clicked; nothing confirmed with Enter.
#include "learner.h"
#include "listpick.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

enum class Road { Keyboard, Mouse };

inline const char *roadName(Road road)
{
    return road == Road::Keyboard ? "keyboard" : "mouse";
}

// What the learner does on a road: the question's right work, a wrong value,
// or nothing at all.
enum class Work { Right, Wrong, Untouched };

struct RoadCase
{
    Road road;
    Work work;
};

// Right work by both roads gives the expected answers; a wrong value by
// keyboard and untouched work by mouse must not.
inline constexpr RoadCase kRoadCases[] = {{Road::Keyboard, Work::Right},
                                          {Road::Mouse, Work::Right},
                                          {Road::Keyboard, Work::Wrong},
                                          {Road::Mouse, Work::Untouched}};

inline std::string traceOf(const RoadCase &c)
{
    static const char *works[] = {"right", "wrong", "untouched"};
    return std::string(roadName(c.road)) + " " + works[int(c.work)];
}

// A text box, editable list or number box filled in: keyboard, reached by Tab
// (or already holding the focus, as the first box of a page does), its text
// selected, the new text typed and Enter pressed; mouse, clicked into and
// retyped.
inline void fillBox(Road road, QWidget *box, const QString &text)
{
    if (road == Road::Keyboard) {
        ASSERT_TRUE(learner::tabTo(box));
        learner::selectAllText();
        learner::type(text);
        learner::enter();
    } else {
        learner::clickInto(box);
        learner::type(text);
    }
}

// A date typed as it is shown ("2014-12-20"): keyboard, after Tab; mouse, after
// one click into the year, without selecting anything first.
inline void typeDate(Road road, QWidget *box, const QString &date)
{
    if (road == Road::Keyboard) {
        ASSERT_TRUE(learner::tabTo(box));
        learner::type(date);
        learner::tab();
    } else {
        learner::clickInto(box, false);
        learner::type(date);
    }
}

// An entry of a fixed list: keyboard, reached by Tab and chosen by typing its
// beginning; mouse, chosen in the dropped-down list.
inline void chooseEntry(Road road, QComboBox *box, const QString &entry)
{
    if (road == Road::Keyboard) {
        ASSERT_TRUE(learner::tabTo(box));
        learner::type(entry);
    } else {
        pick(box, entry);
    }
    EXPECT_EQ(box->currentText().toStdString(), entry.toStdString());
}

// A button pressed: keyboard, reached by Tab and pressed with key (Space or
// Enter); mouse, clicked.
inline void pressButton(Road road, QAbstractButton *button, Qt::Key key = Qt::Key_Space)
{
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->text().toStdString();
    if (road == Road::Keyboard) {
        ASSERT_TRUE(learner::tabTo(button)) << button->text().toStdString();
        learner::press(key);
    } else {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
}

// Clicks the check box drawn in a grid cell, where a click ticks it.
inline void clickCheckBox(QTableView *grid, const QModelIndex &index)
{
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.rect = grid->visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = grid->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, grid);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box.center());
}
